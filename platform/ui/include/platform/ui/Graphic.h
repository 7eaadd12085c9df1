#pragma once
// Base of everything the interface draws (images, raw images, texts).
//
// A graphic fills its object's RectTransform rectangle. Its colour is the game's
// (tints, opacities the game sets); the tint is the state colour of the widget
// that drives it (a button's pressed colour) and multiplies it. Graphics with
// raycastTarget take the pointer: the topmost one under a finger gets it, even
// when fully transparent (an invisible touch area is a transparent image).
#include "platform/core/Component.h"
#include "platform/core/DrawList2D.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace ob::ui {

// What a graphic needs to emit its quads.
struct DrawContext {
    DrawList2D& out;
    Rect rect;                // the graphic's rectangle, screen pixels
    Vec4 clip;                // scissor, screen pixels (min x, min y, max x, max y)
    float alpha = 1;          // the enclosing canvas groups' opacity
    float pixelsPerUnit = 1;  // screen pixels per canvas unit
    float rotationDegrees = 0;
};

class Graphic : public Component {
  public:
    Vec4 color{1};  // linear RGBA
    bool raycastTarget = true;

    // The driving widget's state colour (white when none).
    Vec4 tint() const { return tint_; }
    void setTint(Vec4 tint) { tint_ = tint; }
    // Sets the colour's opacity, keeping its RGB.
    void setAlpha(float a) { color.a = a; }

    RectTransform* rectTransform() const;
    // Appends this graphic's quads.
    virtual void draw(const DrawContext& ctx) const = 0;

  protected:
    // The colour a quad is drawn with: colour x tint, opacity x groups.
    Vec4 drawColor(const DrawContext& ctx) const;
    // A quad over `r` with this graphic's colour, clip and rotation.
    Quad2D quad(const DrawContext& ctx, const Rect& r) const;

  private:
    Vec4 tint_{1};
};

}  // namespace ob::ui
