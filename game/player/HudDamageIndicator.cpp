#include "game/player/HudDamageIndicator.h"

#include <algorithm>

#include "game/records/bl_DamageDelegate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/DamageIndicator.h"

namespace ob::game {

namespace {
// Canvas units from the screen centre to the arrows' inner ends: a ring round
// the aim, clear of the crosshair.
constexpr float kRingRadius = 150;
}  // namespace

void HudDamageIndicator::onEnable() {
    listener_ = bl_DamageDelegate::OnIndicator.add([this](const bl_IndicatorInfo& info) {
        auto* indicator = gameObject().getComponent<ui::DamageIndicator>();
        if (!indicator) {
            log::warning("HudDamageIndicator", "Missing damage indicator.");
            return;
        }
        ui::IndicatorInfo arrow;
        arrow.direction = info.Direction;
        arrow.color = info.Color;  // white by default: the arrow shows in its own red
        arrow.sender = info.Sender;
        arrow.size = info.Size;
        arrow.showDistance = info.ShowDistance;
        arrow.timeToShow = info.TimeToShow;
        arrow.pivotSize = std::max(info.PivotSize, kRingRadius);
        indicator->show(arrow);
    });
}

void HudDamageIndicator::onDisable() {
    // The listener captures this, so it must not stay registered past disabling.
    bl_DamageDelegate::OnIndicator.remove(listener_);
}

}  // namespace ob::game
