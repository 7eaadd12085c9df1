#pragma once
// The crab monster's body, poses and animator, and its template.
//
// Parts, under the model object (its origin is the middle of the shell, 1.9 m
// over the ground): Shell (the underbody), Shell/Plates (the armour, sparking
// under fire), Shell/Flesh (the exposed flesh of stage 3, hidden until then),
// Shell/EyeL, Shell/EyeR, Shell/LegL0..3[/ShinLn], Shell/LegR0..3[/ShinRn],
// Shell/ArmL/ForearmL/ClawL/PincerL and the same on the right.
//
// Animator: integer "stage", bools "attack", "type", "explosion", triggers
// "start" and "dead"; states "idle" (the entry: it crouches and waits),
// "roar1".."roar3" (rearing up with the claws open: "canrunn" 1 as it starts,
// "playScreech" stage - 1, "canrunn" 0 as it ends), "walk" ("footstep" on each
// fall of the legs), "atkL" and "atkR" (the claw rises and opens, then slams:
// "attack" at the slam; "type" picks the next one), "stagger" and "die".
#include <string_view>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace ob::game {

class CrabMonster;

inline constexpr std::string_view kCrabMonsterTemplate = "CrabMonster";
// Metres from the ground to the middle of the shell.
inline constexpr float kCrabShellHeight = 1.9f;

SharedAnimatorController crabAnimatorController();

// Registers the crab monster's template (meshes made once, shared by copies).
void registerCrabMonsterTemplate(Engine& engine);

// Shows the crab's stage on its body: a roar at each stage change, and the
// armour giving way to flesh in stage 3.
class CrabMonsterLook : public Component {
  public:
    Ref<CrabMonster> crab;
    Ref<GameObject> plates, flesh;
    int shownStage = 1;

    void update() override;
};

}  // namespace ob::game
