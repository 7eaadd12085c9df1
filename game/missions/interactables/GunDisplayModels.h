#pragma once
// The roulette's gun models and icons, one per shop gun (index as in
// shopGunNames): each gun class keeps its own outline (stubby pistol, machine
// pistol, fat shotgun, long rifles, scoped sniper, tube launcher, finned ray gun).
// Models lie along X, seen side-on from +Z; icons are the same outline flat, in
// one bright colour, for the display.
#include "platform/core/MeshData.h"

namespace ob::game::art {

SharedMesh gunModel(int gunIndex);
SharedMesh gunIcon(int gunIndex);

}  // namespace ob::game::art
