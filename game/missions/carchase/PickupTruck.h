#pragma once
// The pickup of the car chase with a mounted machine gun on its bed: its Bullet
// body and wheels (VehicleBody), its AI driver (off until the mission starts
// it), the turret the player turns with the gunner's camera on it, the gun
// model, muzzle flash, muzzle light and shell cases.
#include "platform/core/Scene.h"
#include "platform/vehicle/SplinePath.h"

namespace ob {
class AudioSource;
class ParticleSystem;
class VehicleDriver;
}  // namespace ob

namespace ob::game {

struct PickupTruck {
    GameObject* root = nullptr;      // tag "Player": chassis, VehicleBody, VehicleDriver
    GameObject* gunMount = nullptr;  // where the mission controller goes (its box collider too)
    VehicleDriver* driver = nullptr;
    AudioSource* turret = nullptr;  // the gun's sound; its transform turns
    GameObject* muzzle = nullptr;
    ParticleSystem* flash = nullptr;
    GameObject* muzzleLight = nullptr;
    GameObject* camera = nullptr;
};

// At `at` facing `heading` (flat), following `path`.
PickupTruck buildPickupTruck(Scene& scene, Vec3 at, Vec3 heading, SplinePath path);

}  // namespace ob::game
