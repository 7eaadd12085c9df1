/*
 * Listens for the player's damage reports while enabled and copies each one, field by field, into
 * an arrow for the indicator on the same object.
 */
#include "game/player/HudDamageIndicator.h"

#include "game/records/bl_DamageDelegate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/DamageIndicator.h"

namespace ob::game {

void HudDamageIndicator::onEnable() {
    listener_ = bl_DamageDelegate::OnIndicator.add([this](const bl_IndicatorInfo& info) {
        // Looked up for each report, so an indicator added after onEnable is still found.
        auto* indicator = gameObject().getComponent<ui::DamageIndicator>();
        if (!indicator) {
            log::warning("HudDamageIndicator", "Missing damage indicator.");
            return;
        }
        ui::IndicatorInfo arrow;
        arrow.direction = info.Direction;
        arrow.color = info.Color;
        arrow.sender = info.Sender;
        arrow.size = info.Size;
        arrow.showDistance = info.ShowDistance;
        arrow.timeToShow = info.TimeToShow;
        arrow.pivotSize = info.PivotSize;
        indicator->show(arrow);
    });
}

void HudDamageIndicator::onDisable() {
    // The listener captures this, so it must not stay registered past disabling.
    bl_DamageDelegate::OnIndicator.remove(listener_);
}

}  // namespace ob::game
