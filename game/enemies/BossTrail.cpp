/*
 * Keeps a time-stamped queue of the target's recent positions and rebuilds the line from it on
 * each update; enabling empties both, so no old path is drawn.
 */
#include "game/enemies/BossTrail.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"

namespace ob::game {

void BossTrail::onEnable() {
    marks_.clear();
    line_ = gameObject().getComponent<LineRenderer>();
    if (line_) line_->points.clear();
}

void BossTrail::update() {
    GameObject* boss = target.get();
    if (!boss) return;
    const double now = Time::time();
    const Vec3 here = boss->transform().position() + Vec3{0, height, 0};
    transform().setPosition(here);
    if (marks_.empty() || now - marks_.back().time >= sampleGap) marks_.push_back({here, now});
    while (marks_.size() > 2 && now - marks_.front().time > span) marks_.pop_front();
    if (!line_) return;
    std::vector<Vec3> points;
    points.reserve(marks_.size() + 1);
    for (const Mark& m : marks_) points.push_back(m.position);
    // The newest mark can be almost sampleGap old, so the live position is added to keep the
    // ribbon's end on the boss.
    points.push_back(here);
    line_->setPositions(std::move(points));
}

}  // namespace ob::game
