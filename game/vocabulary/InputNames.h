#pragma once
// The names of the game's input, in one place so that a typo is a compile error.
//
// Virtual inputs are written by the on-screen controls and read by the player's
// scripts; device inputs are the keyboard and game-controller names of the game's
// bindings (GameBindings). The two sets differ in places ("Aim" on screen, "aim"
// on a device): each side has its own namespace.
namespace ob::game {

namespace virtual_input {
inline constexpr char kAim[] = "Aim";              // axis: 1 held, -1 released
inline constexpr char kShoot[] = "Shoot";          // axis: 1 while the fire stick is held
inline constexpr char kGunH[] = "GunH";            // axis: the fire stick's drag, -1 .. 1
inline constexpr char kGunV[] = "GunV";            // axis
inline constexpr char kRun[] = "Run";              // axis: 1 held
inline constexpr char kCrouching[] = "crouching";  // axis: 1 crouched, -1 standing
inline constexpr char kJump[] = "jump";            // button
inline constexpr char kReload[] = "Reload";        // button
inline constexpr char kMelee[] = "Melee";          // button
}  // namespace virtual_input

namespace device_input {
inline constexpr char kHorizontal[] = "Horizontal";  // axis: move left / right
inline constexpr char kVertical[] = "Vertical";      // axis: move back / forward (up is +1)
inline constexpr char kLookX[] = "Axis 4";           // axis: turn
inline constexpr char kLookY[] = "Axis 14";          // axis: look up / down (up is +1)
inline constexpr char kJump[] = "Jump";
inline constexpr char kCrouch[] = "Crouch";
inline constexpr char kAction[] = "Action";
inline constexpr char kShoot[] = "Shoot";
inline constexpr char kAim[] = "aim";
inline constexpr char kRun[] = "run";
inline constexpr char kReload[] = "Reload";
inline constexpr char kMelee[] = "Melee";
inline constexpr char kChange[] = "Change";
inline constexpr char kPause[] = "Pause";  // the pause toggle, for a player on a gamepad
}  // namespace device_input

}  // namespace ob::game
