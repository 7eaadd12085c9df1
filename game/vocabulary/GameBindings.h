#pragma once
// The keyboard and game-controller bindings of the game's device axes and buttons:
//   axis  "Horizontal"  A D, Left Right            / left stick X
//   axis  "Vertical"    S W, Down Up               / left stick Y (up is +1)
//   axis  "Axis 4"      J L                        / right stick X
//   axis  "Axis 14"     K I                        / right stick Y (up is +1)
//   button "Jump"       Space                      / A
//   button "Crouch"     C, Left Ctrl               / B
//   button "Action"     E                          / right shoulder
//   button "Shoot"      F, Return                  / right trigger
//   button "aim"        Q                          / left trigger
//   button "run"        Left Shift                 / left stick click
//   button "Reload"     R                          / X
//   button "Melee"      V                          / left shoulder
//   button "Change"     Tab, 1                     / Y
#include "platform/core/InputBindings.h"

namespace ob::game {

InputBindings gameBindings();

}  // namespace ob::game
