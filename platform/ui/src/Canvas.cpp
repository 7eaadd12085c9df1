/*
 * Keeps a list of the canvases that exist and converts between screen pixels and canvas units.
 * Constructor and destructor maintain the list, while the size queries read the engine's current
 * screen size on each call, so a resize needs no notification.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ob::ui {
namespace {

std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

Canvas::Canvas() {
    registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(registry(), this);
}

// The list itself, not a copy: creating or destroying a canvas while looping over it invalidates
// the loop's iterators.
const std::vector<Canvas*>& Canvas::all() {
    return registry();
}

float Canvas::scaleFactorFor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    // Blend in log space so half-way matching treats wide and tall screens alike.
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With reference 1920x1080, screen 3840x1080 and m = 0.5: w = 1, h = 0, giving 2^0.5, about
    // 1.41.
    return std::exp2(w + (h - w) * m);
}

float Canvas::scaleFactor() const {
    return scaleFactorFor(engine().screenSize());
}

Rect Canvas::screenRect() const {
    return {Vec2(0), engine().screenSize()};
}

Vec2 Canvas::canvasSize() const {
    return engine().screenSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

}  // namespace ob::ui
