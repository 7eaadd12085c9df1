/*
 * Keeps a ring of arrows around the centre, pointing from the viewer towards sources of damage.
 * show() reuses the sender's arrow or creates one, restarts its countdown and places it. update()
 * then counts down, places the arrow again so that it follows a moving sender, and removes it when
 * its time is up. The arrows are child objects held through references that can become null, so
 * their images and labels are looked up before use.
 */
#include "platform/ui/DamageIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace ob::ui {
namespace {

// A white arrow pointing up: a head over a shaft, with soft-free hard edges.
SharedImage arrowImage() {
    static const SharedImage image = [] {
        auto img = std::make_shared<ob::Image>();
        img->width = 32;
        img->height = 48;
        img->channels = 4;
        img->version = 1;
        img->pixels.assign(static_cast<std::size_t>(32 * 48 * 4), 0);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 32; ++x) {
                float cx = std::abs(x + 0.5f - 16);
                // The head narrows with height: row 24 allows cx up to 23.5 * 16 / 24 = 15.67,
                // which covers all 32 columns, while row 46 allows 1 and leaves two pixels.
                bool head = y >= 24 && cx <= (47.5f - y) * 16 / 24;
                bool shaft = y < 24 && cx <= 5;
                if (!head && !shaft) continue;
                std::uint8_t* p = &img->pixels[static_cast<std::size_t>((y * 32 + x) * 4)];
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        return SharedImage(img);
    }();
    return image;
}

}  // namespace

namespace {

// Arrows of empty senders are shared; a destroyed sender's arrow is not one of them.
template <class Arrows>
auto findArrow(Arrows& arrows, const GameObject* sender) -> decltype(&arrows.front()) {
    for (auto& a : arrows)
        if (sender ? a.sender.get() == sender : !a.hadSender) return &a;
    return nullptr;
}

}  // namespace

const DamageIndicator::Arrow* DamageIndicator::arrowFor(const GameObject* sender) const {
    return findArrow(arrows_, sender);
}

// Returns degrees in the viewer's horizontal plane, ignoring height. A local offset of (1, 5, 1)
// gives 45. Without a viewer the world origin and world axes are used.
float DamageIndicator::angleTo(Vec3 position) const {
    GameObject* o = viewer.get();
    Transform* v = o ? &o->transform() : nullptr;
    Vec3 from = v ? v->position() : Vec3(0);
    Vec3 local = v ? v->inverseTransformDirection(position - from) : position - from;
    // A source straight above or below has no heading, so it counts as ahead.
    if (local.x == 0 && local.z == 0) return 0;
    // Yaw of the source in the viewer's frame: 0 ahead, +90 to the right.
    return glm::degrees(std::atan2(local.x, local.z));
}

void DamageIndicator::show(const IndicatorInfo& info) {
    if (!viewer && !warnedNoViewer_) {
        log::warning("DamageIndicator", "no viewer set; arrows point from the world origin");
        warnedNoViewer_ = true;
    }
    Arrow* a = findArrow(arrows_, info.sender.get());
    if (!a) {
        Arrow fresh;
        fresh.sender = info.sender;
        // Recorded at creation because a sender destroyed later leaves a null reference, which
        // would look the same as having had no sender.
        fresh.hadSender = static_cast<bool>(info.sender);
        Vec2 size = info.size.x > 0 && info.size.y > 0 ? info.size : arrowSize;
        Image& img = createImage(gameObject(), "Arrow", Vec2(0), size);
        img.sprite = arrowSprite.image ? arrowSprite : Sprite{arrowImage()};
        img.raycastTarget = false;
        fresh.image = &img;
        fresh.distance =
            &createText(img.gameObject(), "Distance", "", {0, -size.y * 0.5f - 24}, {200, 40}, 28);
        arrows_.push_back(std::move(fresh));
        // Points into arrows_, so it holds only until the next insertion or removal.
        a = &arrows_.back();
    }
    // Despite its name, direction is used as a world position. With a living sender, place()
    // overwrites it at once with the sender's own position.
    a->lastPosition = info.direction;
    // The fade comes on top of the requested time: 2 seconds with a 0.5 second fade gives 2.5, and
    // a negative time leaves just the fade.
    a->remaining = std::max(0.0f, info.timeToShow) + fadeDuration;
    a->showDistance = info.showDistance;
    a->pivotSize = info.pivotSize;
    a->color = {info.color.r, info.color.g, info.color.b, 1};
    place(*a);
}

// Once the sender is gone, lastPosition keeps its last value, so the arrow goes on pointing to
// where the sender was.
void DamageIndicator::place(Arrow& a) {
    if (GameObject* s = a.sender.get()) a.lastPosition = s->transform().position();
    a.angle = angleTo(a.lastPosition);
    Image* img = a.image.get();
    RectTransform* rt = img ? img->rectTransform() : nullptr;
    if (!rt) return;
    float r = a.pivotSize + rt->sizeDelta.y * 0.5f;
    float rad = glm::radians(a.angle);
    // Sine goes to x and cosine to y because 0 degrees is up and angles grow clockwise. At 90
    // degrees, pivotSize 100 and height 48 give (124, 0).
    rt->anchoredPosition = {std::sin(rad) * r, std::cos(rad) * r};
    // Quads turn counter-clockwise; the arrow turns clockwise to point right.
    img->transform().setLocalEulerAngles({0, 0, -a.angle});
    // Full opacity lasts until remaining drops below fadeDuration; with a 0.5 second fade, 0.25
    // seconds left gives 0.5.
    float alpha = fadeDuration > 0 ? std::clamp(a.remaining / fadeDuration, 0.0f, 1.0f) : 1.0f;
    img->color = {a.color.r, a.color.g, a.color.b, alpha};
    if (Text* t = a.distance.get()) {
        t->setEnabled(a.showDistance);
        GameObject* v = viewer.get();
        // This distance includes the height difference, unlike the angle, and is measured from the
        // world origin when there is no viewer.
        float metres = glm::length(a.lastPosition - (v ? v->transform().position() : Vec3(0)));
        t->text = std::to_string(static_cast<int>(std::lround(metres))) + " m";
        t->color.a = alpha;
    }
}

void DamageIndicator::update() {
    float dt = engine().time().unscaledDeltaTime;
    // The index advances only past arrows that stay, since erasing moves the next arrow into the
    // current slot.
    for (std::size_t i = 0; i < arrows_.size();) {
        Arrow& a = arrows_[i];
        a.remaining -= dt;
        if (a.remaining > 0 && a.image) {
            place(a);
            ++i;
            continue;
        }
        if (Image* img = a.image.get()) {
            img->gameObject().setActive(false);
            engine().destroy(img->gameObject());
        }
        arrows_.erase(arrows_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DamageIndicator::onDisable() {
    // A hidden HUD drops its arrows rather than showing stale ones later.
    for (Arrow& a : arrows_)
        if (Image* img = a.image.get(); img && !img->gameObject().destroyRequested())
            engine().destroy(img->gameObject());
    arrows_.clear();
}

}  // namespace ob::ui
