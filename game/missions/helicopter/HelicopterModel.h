#pragma once
// The extraction helicopter's body: an olive utility helicopter with its right
// side door slid open, skids, a tail boom, a main rotor above the cabin and a
// tail rotor on the boom's right. The root's origin is under the skids; the nose
// points along +Z. No colliders: the gunner's shots and the walkers' view pass
// the hull, and the rider stands on its seat, not on a floor.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace ob::ui {
class Spinner;
}

namespace ob::game {

// Where the gunner sits in the open door, in the helicopter's space: the player
// object's origin (a standing capsule's centre) and its facing, out of the door.
inline constexpr Vec3 kDoorSeat{0.55f, 1.65f, -0.1f};
inline constexpr float kDoorSeatYaw = 90;  // degrees: out along +X

struct HelicopterModel {
    ui::Spinner* mainRotor = nullptr;  // turns about its local z, which points up
    ui::Spinner* tailRotor = nullptr;  // turns about its local z, which points right
};

// Builds the body, the rotors and the engine sound under `root`.
HelicopterModel buildHelicopterModel(GameObject& root);

}  // namespace ob::game
