#pragma once
// A texture shown as it is: a pixel buffer, or a camera's render target by name
// (the scope lens shows the scope camera's image through one).
#include <string>

#include "platform/core/DrawList2D.h"
#include "platform/ui/Graphic.h"

namespace ob::ui {

class RawImage : public Graphic {
  public:
    SharedImage texture;       // used when renderTarget is empty; none: flat colour
    std::string renderTarget;  // a camera's render target name; wins over texture
    Vec2 uvMin{0};
    Vec2 uvMax{1};

    void draw(const DrawContext& ctx) const override;
};

}  // namespace ob::ui
