#pragma once
// Small procedural images for the player's screen: the coin, the on-screen
// controls' discs with their icons, and the reload button's progress ring.
#include <cstddef>

#include "platform/core/DrawList2D.h"
#include "platform/core/Math.h"

namespace ob::game {

// A disc `size` pixels across in `fill`, with a rim of the outer fifth in `rim`
// (linear RGBA; values above 1 are clipped), transparent outside.
SharedImage discImage(int size, Vec4 fill, Vec4 rim);

// The picture drawn on an on-screen control, so each reads at a glance.
enum class ControlIcon {
    none,       // a plain disc (its caption names it)
    arrows,     // the movement joystick's ring: four arrowheads
    crosshair,  // fire
    bullet,     // reload
    fist,       // melee
    swap,       // weapon change: two opposed arrows
    crouch,     // a crouching figure
    jump,       // an arrow up off the ground
    run,        // a running figure
    scope,      // aim: a telescopic sight
};
inline constexpr std::size_t kControlIconCount = 10;

// A control's disc, `size` pixels across: a dark see-through face, a light rim
// and the icon in white. The control's image colour tints it all, so its
// opacity and its held or selected tint reach the icon too.
SharedImage controlImage(ControlIcon icon, int size = 160);

// The movement joystick's knob: a light disc, drawn once.
SharedImage joystickKnobImage();

// A thin white ring at a disc's rim, `size` pixels across, to be drawn part way
// as a radial fill.
SharedImage progressRingImage(int size = 160);

}  // namespace ob::game
