/*
 * Turns anchors, pivot, position and size into screen rectangles. A Frame pairs a rectangle in
 * pixels with the pixels per canvas unit that hold inside it. parentFrame() starts at the root
 * canvas and applies childFrame() level by level, and the screen queries build on that result.
 * Nothing is cached, so each query walks the ancestors again and sees the current fields.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace ob::ui {

// The pivot picks a point in the anchor box, then the offset is added in pixels. For a parent
// spanning 0 to 200, anchors 0.25 and 0.75, pivot 0.5, offset 10 and 2 pixels per unit: 50 + 100 *
// 0.5 + 20 = 120.
Vec2 pivotPointInParent(const Rect& parent, const RectLayout& l, float pixelsPerUnit) {
    Vec2 aMin = parent.min + parent.size() * l.anchorMin;
    Vec2 aMax = parent.min + parent.size() * l.anchorMax;
    return aMin + (aMax - aMin) * l.pivot + l.anchoredPosition * pixelsPerUnit;
}

Rect layoutInParent(const Rect& parent, const RectLayout& l, float pixelsPerUnit) {
    // When both anchors coincide the span is zero and sizeDelta is the whole size; otherwise
    // sizeDelta adds to the stretched span.
    Vec2 span = parent.size() * (l.anchorMax - l.anchorMin);
    Vec2 size = span + l.sizeDelta * pixelsPerUnit;
    Vec2 p = pivotPointInParent(parent, l, pixelsPerUnit);
    return {p - size * l.pivot, p + size * (Vec2(1) - l.pivot)};
}

void RectTransform::setLayout(const RectLayout& l) {
    anchorMin = l.anchorMin;
    anchorMax = l.anchorMax;
    pivot = l.pivot;
    anchoredPosition = l.anchoredPosition;
    sizeDelta = l.sizeDelta;
}

// Moves the min edges and leaves the max edges in place. With pivot 0.5 and a change of 10, the
// size drops by 10 and the pivot moves by 5, so min moves by 10 and max by 0.
void RectTransform::setOffsetMin(Vec2 value) {
    Vec2 change = value - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vec2(1) - pivot);
}

void RectTransform::setOffsetMax(Vec2 value) {
    Vec2 change = value - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::stretchToParent() {
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    anchoredPosition = Vec2(0);
    sizeDelta = Vec2(0);
}

void RectTransform::place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

namespace {

Vec2 scaleXY(const GameObject& o) {
    Vec3 s = o.transform().localScale();
    return {s.x, s.y};
}

// Scales a rectangle about a point (an object's local scale about its pivot).
Rect scaledAbout(const Rect& r, Vec2 about, Vec2 s) {
    return {about + (r.min - about) * s, about + (r.max - about) * s};
}

}  // namespace

RectTransform::Frame RectTransform::parentFrame() const {
    // Walk up to the root canvas, then lay out back down.
    std::vector<const GameObject*> chain;
    const Canvas* root = nullptr;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        chain.push_back(o);
        if (auto* c = o->getComponent<Canvas>(); c && c->isRootCanvas()) {
            root = c;
            break;
        }
    }
    if (!root) {
        // Outside any canvas: the screen at one pixel per unit.
        Vec2 screen = gameObject().scene().engine().screenSize();
        return {{Vec2(0), screen}, 1};
    }
    Frame f{root->screenRect(), root->scaleFactor()};
    // The last chain entry is the root canvas object, whose frame is already in f, so it is
    // skipped. Ancestors without a RectTransform pass the frame on unchanged.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
        if (auto* rt = (*it)->getComponent<RectTransform>()) f = rt->childFrame(f);
    return f;
}

RectTransform::Frame RectTransform::childFrame(const Frame& parent) const {
    RectLayout l = layout();
    Vec2 s = scaleXY(gameObject());
    Rect r = layoutInParent(parent.rect, l, parent.pixelsPerUnit);
    Vec2 p = pivotPointInParent(parent.rect, l, parent.pixelsPerUnit);
    // Children inherit the x scale through pixelsPerUnit: at scale 0.5, a frame of 2 pixels per
    // unit hands 1 to its children.
    return {scaledAbout(r, p, s), parent.pixelsPerUnit * s.x};
}

RectTransform::Frame RectTransform::frame() const {
    if (auto* c = gameObject().getComponent<Canvas>(); c && c->isRootCanvas())
        return {c->screenRect(), c->scaleFactor()};
    return childFrame(parentFrame());
}

Rect RectTransform::screenRect() const {
    return frame().rect;
}

Vec2 RectTransform::rectSize() const {
    Frame f = frame();
    return f.rect.size() / f.pixelsPerUnit;
}

float RectTransform::pixelsPerUnit() const {
    return frame().pixelsPerUnit;
}

Vec2 RectTransform::anchoredPositionFor(Vec2 screenPoint) const {
    Frame f = parentFrame();
    RectLayout l = layout();
    // With the offset zeroed, the pivot point is where position (0, 0) would land; the distance
    // from there is the answer.
    l.anchoredPosition = Vec2(0);
    Vec2 reference = pivotPointInParent(f.rect, l, f.pixelsPerUnit);
    return (screenPoint - reference) / f.pixelsPerUnit;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The loop runs on to the top of the tree, so the outermost canvas wins over nested ones.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

}  // namespace ob::ui
