#pragma once
// The enemies' animator controllers, built once and shared by every copy.
//
// Walking zombie and boss: floats "walkspeed" and "runspeed" (multipliers of the
// walk and run cycles), bools "walk", "run", "attack", triggers "dieback" and
// "diefront"; states "idle", "walk", "run", "atk" (the blow's "attack" event
// halfway through the swing), "dieback" and "diefront" ("playfallsound" as the
// body lands); the walk and run cycles raise "playfootstep" on each foot fall.
// The crawler's walk and run are one "crawl" state.
// Ghoul: bool "attack", trigger "death"; states "scream" (the entry: "aistate"
// 0 as it starts, so a ghoul stands and screams before the hunt), "walk"
// ("footstep" on each foot fall), "atk" ("attacksound" as the arms rise,
// "attack" at the blow, "resety" as it recovers; it swings to the end before
// walking on) and "diefront" ("fallsound" as the body lands).
// Dog: float "speed", bool "attack", integer "attackno", trigger "death";
// states "idle", "walk", "run", "bite0", "bite1" (events "attack" with the bite's
// number) and "death".
#include "platform/anim/AnimatorController.h"

namespace ob::game {

SharedAnimatorController zombieAnimatorController();
SharedAnimatorController crawlerAnimatorController();
SharedAnimatorController bossAnimatorController();
SharedAnimatorController dogAnimatorController();
SharedAnimatorController ghoulAnimatorController();

}  // namespace ob::game
