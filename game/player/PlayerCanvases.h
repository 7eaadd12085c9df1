#pragma once
// The player's three screen layers, built next to the player object by the
// "Player" template: the combat HUD, the on-screen controls and the mission
// summary. Each is its own root canvas, so the HUD can hide its whole hierarchy
// at a won mission while the summary stays up.
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace ob::ui {
class Image;
class RectTransform;
class Joystick;
class Text;
}  // namespace ob::ui

namespace ob::game {

class bl_HudDamageManager;
class FixedTouchField;
class PlayerMovementScript;
struct controls;
struct ControlSlot;
enum class ControlIcon;
struct ScreenHalf;
struct UI;

struct PlayerControlsRefs {
    GameObject* root = nullptr;  // every on-screen control (hidden at the mission's end)
    Ref<ui::Joystick> fixedStick, floatingStick;
    Ref<FixedTouchField> lookArea;
    Ref<GameObject> actionButton, actionPrompt;
    Ref<ui::Text> actionText;
};

// The HUD canvas with health, overlay, gold, ammunition texts and the damage
// indicator; `viewer` is the player the indicator's arrows are relative to.
bl_HudDamageManager& buildPlayerHud(Scene& scene, GameObject& viewer);
// The summary panel, hidden until the mission ends; fills the HUD's summary fields.
GameObject& buildMissionSummary(Scene& scene, bl_HudDamageManager& hud);
// The on-screen controls placed by `layout`; the action and change buttons call
// the player.
PlayerControlsRefs buildPlayerControls(Scene& scene, const controls& layout,
                                       PlayerMovementScript& player);

}  // namespace ob::game

namespace ob::game {
// One control's disc: anchored at `corner`, its centre at the place's position,
// the place's size, the rest tint at `opacity`, with its icon (or, without one,
// its caption). The layout editor builds its images with it, so they look as the
// mission's controls do.
ui::Image& buildControlImage(GameObject& parent, const char* name, const char* caption,
                             ControlIcon icon, const UI& place, float opacity, Vec2 corner);
ui::Image& buildControlImage(GameObject& parent, const ControlSlot& slot, const controls& layout);
// Puts a built control image where `layout` places the slot: its corner (the
// mirrored one when left-handed), size and anchored position, the rest tint at
// the slot's opacity. The missions and the layout editor apply a layout with it.
void placeControlImage(ui::Image& img, const ControlSlot& slot, const controls& layout,
                       bool leftHanded);
// Stretches `rect` over one half of the screen.
void fillHalf(ui::RectTransform& rect, const ScreenHalf& half);
}  // namespace ob::game
