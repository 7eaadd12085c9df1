#include "platform/ui/RowLayout.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ob::ui {

std::size_t RowLayout::signature() const {
    // Which children are shown and how wide they are: the row only moves when this changes.
    std::size_t s = 0;
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        auto* rect = o.getComponent<RectTransform>();
        if (!o.activeSelf() || !rect) continue;
        s = s * 31 + std::hash<const void*>{}(&o) + std::hash<float>{}(rect->sizeDelta.x);
    }
    return s;
}

void RowLayout::lateUpdate() {
    if (signature() != arrangedSignature_) arrange();
}

void RowLayout::arrange() {
    std::vector<RectTransform*> shown;
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        if (auto* rect = o.getComponent<RectTransform>()) shown.push_back(rect);
    }
    float total = 0;
    for (RectTransform* r : shown) total += r->sizeDelta.x;
    if (!shown.empty()) total += spacing * static_cast<float>(shown.size() - 1);
    float x = -total / 2;
    for (RectTransform* r : shown) {
        // Centred anchors and pivot, so the row reads the same on every screen shape.
        r->anchorMin = r->anchorMax = r->pivot = Vec2{0.5f, 0.5f};
        r->anchoredPosition.x = x + r->sizeDelta.x / 2;
        x += r->sizeDelta.x + spacing;
    }
    arrangedSignature_ = signature();
}

}  // namespace ob::ui
