/*
 * Notes where the leaves stand when its object first comes on, then slides them outwards from
 * there each frame until they are open.
 */
#include "game/missions/crabarena/ArenaGate.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ob::game {

void ArenaGate::onEnable() {
    if (started_) return;
    started_ = true;
    if (leafL) closedL_ = leafL->transform().position();
    if (leafR) closedR_ = leafR->transform().position();
    if (auto* source = gameObject().getComponent<AudioSource>(); source && rumble)
        source->playOneShot(rumble);
    opened.raise();
}

void ArenaGate::update() {
    if (!started_ || progress_ >= 1) return;
    // The floor of 0.01 s keeps an openSeconds of zero from dividing by zero. Half way through,
    // 0.5 eases to 0.5, so each leaf has covered half its travel.
    progress_ = std::min(1.0f, progress_ + Time::deltaTime() / std::max(openSeconds, 0.01f));
    // Eased: the heavy leaves start and stop slowly.
    float eased = progress_ * progress_ * (3 - 2 * progress_);
    if (leafL) leafL->transform().setPosition(closedL_ + Vec3{-travel * eased, 0, 0});
    if (leafR) leafR->transform().setPosition(closedR_ + Vec3{travel * eased, 0, 0});
}

}  // namespace ob::game
