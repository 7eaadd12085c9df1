#pragma once
// Low-poly enemy bodies built from parts the procedural rigs pose: a humanoid
// (pelvis, hunched torso, head, two-part arms and legs) and a dog (long body,
// neck, head with a jaw, four two-part legs, a tail). Meshes are made once per
// look and shared by every copy of a template.
//
// Humanoid parts, under the model object (its origin is the hips):
//   Pelvis, Pelvis/Torso, Pelvis/Torso/Head, Pelvis/Torso/ArmL[/ForearmL],
//   Pelvis/Torso/ArmR[/ForearmR], Pelvis/LegL[/ShinL], Pelvis/LegR[/ShinR]
// Dog parts, under the model object (its origin is the middle of the body):
//   Body, Body/Neck, Body/Neck/Head, Body/Neck/Head/Jaw, Body/Tail,
//   Body/LegFL[/ShinFL], Body/LegFR[/ShinFR], Body/LegBL[/ShinBL], Body/LegBR[/ShinBR]
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/MeshData.h"

namespace ob {
class MeshRenderer;
}

namespace ob::game {

// Metres from the soles to the hips of a humanoid at scale 1.
inline constexpr float kHipHeight = 0.95f;
// Metres from the ground to the middle of the dog's body.
inline constexpr float kDogBodyHeight = 0.5f;

// Albedos stay at or below about 0.55 a channel: a street lamp a metre away
// lights a surface several times over, and brighter cloth reads as white.
struct HumanoidLook {
    float build = 1;                   // width of the body: 0.85 thin, 1.25 broad
    float armLength = 1;               // of the upper arm and forearm: 1.15 long and dangling
    Vec4 skin{0.4f, 0.46f, 0.37f, 1};  // grey-green, dead
    Vec4 shirt{0.3f, 0.3f, 0.33f, 1};
    Vec4 trousers{0.16f, 0.17f, 0.22f, 1};
    Vec4 shoes{0.1f, 0.08f, 0.07f, 1};
    Vec4 hair{0.12f, 0.1f, 0.08f, 1};
    Vec4 blood{0.28f, 0.03f, 0.03f, 1};  // stains, wounds, the mouth
    bool bald = false;
    int stains = 1;                // blood soaked into the shirt: 0 to 3 patches
    bool torn = false;             // sleeves ripped at the elbow, rags at the hem, a bare knee
    bool ribs = false;             // an open chest wound showing the ribs
    bool headWound = false;        // the scalp torn open
    bool missingForearmL = false;  // torn off at the elbow
    bool legless = false;          // the crawler: no shins
    Vec4 eyes{0, 0, 0, 0};         // emissive eyes when alpha > 0 (the boss, the ghoul)
};

enum class Detail { full, low };

// The shared meshes of one look at one detail (a part's mesh may be empty).
struct HumanoidMeshes {
    SharedMesh pelvis, torso, head, arm, forearm, forearmTorn, leg, shin;
};
HumanoidMeshes makeHumanoidMeshes(const HumanoidLook& look, Detail detail);

struct HumanoidModel {
    GameObject* model = nullptr;  // carries the rig
    GameObject* head = nullptr;   // the head bone
    MeshRenderer* headRenderer = nullptr;
    std::vector<MeshRenderer*> renderers;  // torso first
};
// Builds the parts under a new child `name` of `parent`.
HumanoidModel buildHumanoid(GameObject& parent, const std::string& name,
                            const HumanoidMeshes& meshes, const HumanoidLook& look);

struct DogLook {
    Vec4 fur{0.32f, 0.26f, 0.22f, 1};
    Vec4 flesh{0.55f, 0.12f, 0.1f, 1};  // exposed ribs and gums
    Vec4 eyes{1.6f, 0.35f, 0.1f, 1};
};
struct DogMeshes {
    SharedMesh body, neck, head, jaw, leg, shin, tail;
};
DogMeshes makeDogMeshes(const DogLook& look);

struct DogModel {
    GameObject* model = nullptr;
    GameObject* head = nullptr;
    std::vector<MeshRenderer*> renderers;
};
DogModel buildDog(GameObject& parent, const DogMeshes& meshes);

}  // namespace ob::game
