#pragma once
// The draw order of a mission's screen layers (canvas sort orders), in one place
// so that nothing a mission adds can end up over a box that waits for the player.
// From the bottom: the HUD (health, gold, ammunition, the crosshair, the damage
// overlay), the on-screen controls, the mission's own counters and hints, the
// start cover over all of those while the mission opens; then the modal boxes
// (the dialogue, the game-over summary, the pause and settings screen), so a
// dialogue that opens while the cover still fades (and stops its fade with the
// clock) shows clear over it; the scene fade on top.
namespace ob::game::canvas_order {

inline constexpr int kScopeView = 0;  // the scope's lens view, under the HUD
inline constexpr int kHud = 1;
inline constexpr int kControls = 2;
inline constexpr int kMissionHud = 4;  // the wave title, the training's panels
inline constexpr int kStartCover = 8;

// Canvases in [kFirstModal, kLastModal] are modal boxes: while one shows, the
// crosshair hides.
inline constexpr int kFirstModal = 10;
inline constexpr int kDialogue = 10;
inline constexpr int kGameOver = 12;
inline constexpr int kPause = 14;
inline constexpr int kLastModal = 19;

inline constexpr int kFade = 50;  // over the menus, under the advertising overlay

inline constexpr bool isModal(int sortOrder) {
    return sortOrder >= kFirstModal && sortOrder <= kLastModal;
}

}  // namespace ob::game::canvas_order
