#pragma once
// The game's hit routing: for each tag of a hit object, the impact effect, the
// operation called on the enemy, prop or practice target, and the gold the hit
// pays, for each kind of projectile. One table (HitRouting.cpp) serves bullets,
// shotgun pellets and rocket bursts alike.
//
// The hit object of a ray is the object of the body that owns the hit collider,
// or the collider's own object when it belongs to no body (RaycastHit::gameObject).
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace ob {
class Collider;
class GameObject;
}  // namespace ob

namespace ob::game {

enum class ProjectileKind { bullet, pellet, rocket };

// Which impact template a row spawns.
enum class Impact { none, decal, blood, water, metal, concrete, dirt, glass, rock, tree, wood };

// Impact templates and barrel colours that bullets and shells carry (scene data
// of their templates). An empty template name spawns nothing.
struct ImpactSettings {
    std::string decalHitWall, bloodEffect, WaterEffect, MetalEffect, ConcreteEffect, DirtEffect,
        GlassEffect, RockEffect, TreeEffect, WoodEffect;
    float floatInfrontOfWall = 0.01f;  // metres in front of the surface for decals and glass
    // The explosive barrel's warning glow ("_EmissionColor"): off, first hit, second hit.
    Vec4 def{0, 0, 0, 1};
    Vec4 risk{1.2f, 0.7f, 0, 1};
    Vec4 danger{2, 0.1f, 0, 1};

    const std::string& templateFor(Impact impact) const;
};

// Damage of every shotgun pellet, whatever the gun.
inline constexpr int kPelletDamage = 60;
// A bullet or pellet pushes the body it hits: explosion force (N) and radius (m).
inline constexpr float kShotPushForce = 50000;
inline constexpr float kShotPushRadius = 1;

// Who is struck, as the actions of the table see it.
struct HitTarget {
    GameObject& object;          // tags and most look-ups: the hit object (rockets: the collider's)
    GameObject& colliderObject;  // the hit collider's own object
    int damage;
    const ImpactSettings* settings;  // shots only; nullptr for rocket bursts
};
using HitAction = void (*)(const HitTarget&);

struct HitColumn {
    HitAction act = nullptr;  // nullptr: nothing beyond the effect and the removal
    int coins = 0;            // raised on increaseCoin after the action
};

struct HitRoute {
    std::string_view tag;
    Impact effect = Impact::none;
    bool inFrontOfSurface = false;  // placed floatInfrontOfWall along the normal
    HitColumn bullet, pellet, rocket;

    const HitColumn& column(ProjectileKind kind) const;
};

// The table, in the order rows are tested.
std::span<const HitRoute> hitRoutes();
// The row of an exact tag, or nullptr (untagged and other tags: removal only).
const HitRoute* findHitRoute(std::string_view tag);

// Resolves one bullet or pellet ray that hit: the impact effect parented to the
// hit object, the row's action and coins, the crab-monster rule and the push.
// `pelletRay` is 1 to 4 for the shell's rays, 0 for a bullet. `direction` is the
// ray's (zero: into the surface, against its normal); a body's wound follows it in.
void resolveShotHit(const RaycastHit& hit, ProjectileKind kind, int damage,
                    const ImpactSettings& settings, int pelletRay = 0, Vec3 direction = Vec3{0});

// A rocket burst reaching one collider within its radius: the rocket column of
// the collider's own tag, with damage `damage`.
void resolveBlastOn(Collider& collider, int damage);

// Spawns `templateName` at `point` facing along `normal`, as a child of `parent`.
void spawnImpact(const std::string& templateName, Vec3 point, Vec3 normal, GameObject* parent);

}  // namespace ob::game
