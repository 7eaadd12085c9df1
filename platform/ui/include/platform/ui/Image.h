#pragma once
// A coloured, optionally textured rectangle, optionally filled part way (health
// bars, cooldown dials) and optionally outlined (panel borders).
#include "platform/core/DrawList2D.h"
#include "platform/ui/Graphic.h"

namespace ob::ui {

// A picture: a shared pixel buffer and the part of it to show (UV, 0..1, bottom up).
struct Sprite {
    SharedImage image;
    Vec2 uvMin{0};
    Vec2 uvMax{1};
};

class Image : public Graphic {
  public:
    enum class Type { simple, filled };
    enum class FillMethod { horizontal, vertical, radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    Sprite sprite;  // no image: a flat colour
    Type type = Type::simple;
    FillMethod fillMethod = FillMethod::horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1;       // 0..1 (clamped when drawn)
    bool fillClockwise = true;  // radial sweep direction
    float borderWidth = 0;      // canvas units; > 0 draws an outline inside the rectangle
    Vec4 borderColor{1, 1, 1, 0.35f};

    void draw(const DrawContext& ctx) const override;

  private:
    void drawFilled(const DrawContext& ctx) const;
    void drawRadial(const DrawContext& ctx, float amount) const;
    void drawBorder(const DrawContext& ctx) const;
    Quad2D spriteQuad(const DrawContext& ctx, const Rect& part) const;
};

}  // namespace ob::ui
