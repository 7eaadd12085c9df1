/*
 * Builds a gun's model and its icon from one description: the per-gun functions place parts on a
 * GunShape, and shapeOf() picks the function and sets the depth and colouring. Because both forms
 * share those functions, moving a part alters both. Coordinates are those of the side view, with
 * the muzzle toward +X and the grip below.
 */
#include "game/missions/interactables/GunDisplayModels.h"

#include "game/missions/interactables/InteractableModels.h"

namespace ob::game::art {

namespace {

constexpr Vec4 kGunMetal{0.16f, 0.16f, 0.18f, 1};
constexpr Vec4 kGrip{0.08f, 0.08f, 0.08f, 1};
constexpr Vec4 kWoodStock{0.45f, 0.26f, 0.12f, 1};
constexpr Vec4 kOlive{0.3f, 0.33f, 0.2f, 1};
constexpr Vec4 kRayGreen{0.2f, 0.8f, 0.5f, 1};
constexpr Vec4 kIconColour{1, 1, 1, 1};

// One gun's outline as boxes and cylinders, `depth` scaling their thickness
// (1: the model, small: a flat icon); `flat` paints every part one colour.
class GunShape {
  public:
    GunShape(float depth, bool flat) : depth_(depth), flat_(flat) {}
    // A box of `size` centred at (x, y) in the gun's side view.
    void box(Vec3 size, float x, float y, Vec4 colour, float tilt = 0) {
        // Only z is scaled, so the outline stays put: the pistol's 0.035 thick slide becomes
        // 0.0035 in an icon.
        a_.add(mesh::box({size.x, size.y, size.z * depth_}, flat_ ? kIconColour : colour, 0.005f),
               {x, y, 0}, {0, 0, tilt});
    }
    // A tube along X.
    void tube(float radius, float length, float x, float y, Vec4 colour) {
        MeshData m = mesh::cylinder(radius, length, flat_ ? kIconColour : colour, 10);
        // The cylinder is built along Y and turned onto X afterwards; a turn about Z leaves z
        // alone, so squashing z here still thins the finished tube.
        for (Vec3& p : m.positions) p.z *= depth_;
        a_.add(std::move(m), {x, y, 0}, {0, 0, 90});
    }
    SharedMesh build(const char* name) const { return a_.build(name); }

  private:
    Assembly a_;
    float depth_;
    bool flat_;
};

void pistol(GunShape& g) {
    g.box({0.22f, 0.06f, 0.035f}, 0.02f, 0.03f, kGunMetal);
    // A negative tilt swings the foot of the grip back, away from the muzzle.
    g.box({0.05f, 0.12f, 0.03f}, -0.05f, -0.05f, kGrip, -12);
}

void machinePistol(GunShape& g) {
    g.box({0.3f, 0.08f, 0.04f}, 0, 0.03f, kGunMetal);
    g.box({0.05f, 0.12f, 0.035f}, -0.02f, -0.07f, kGrip);
    g.box({0.03f, 0.18f, 0.03f}, 0.06f, -0.1f, kGunMetal);  // long magazine
    g.tube(0.012f, 0.08f, 0.19f, 0.04f, kGunMetal);
}

void shotgun(GunShape& g) {
    g.tube(0.035f, 0.6f, 0.2f, 0.04f, kGunMetal);            // fat barrel
    g.box({0.2f, 0.05f, 0.06f}, 0.18f, -0.01f, kWoodStock);  // pump
    g.box({0.22f, 0.09f, 0.05f}, -0.18f, 0.02f, kGunMetal);
    g.box({0.3f, 0.1f, 0.045f}, -0.4f, -0.02f, kWoodStock, 8);
}

// Shared by four guns. `furniture` colours only the handguard and stock, and `curvedMag` tilts a
// straight box by 18 degrees, which swings its foot toward the muzzle.
void rifle(GunShape& g, Vec4 furniture, bool curvedMag) {
    g.tube(0.015f, 0.45f, 0.3f, 0.04f, kGunMetal);  // long barrel
    g.box({0.4f, 0.09f, 0.05f}, -0.05f, 0.03f, kGunMetal);
    g.box({0.22f, 0.08f, 0.045f}, 0.2f, 0.02f, furniture);     // handguard
    g.box({0.25f, 0.09f, 0.04f}, -0.38f, 0.0f, furniture, 6);  // stock
    g.box({0.05f, 0.11f, 0.035f}, -0.15f, -0.06f, kGrip, -15);
    g.box({0.05f, 0.16f, 0.035f}, 0.02f, -0.09f, kGunMetal, curvedMag ? 18 : 0);
}

void sniper(GunShape& g) {
    rifle(g, kOlive, false);
    g.tube(0.028f, 0.26f, -0.02f, 0.13f, kGrip);  // the scope
    // The mount spans y 0.065 to 0.115, so it sinks into both the body, whose top is at 0.075, and
    // the scope, whose underside is at 0.102.
    g.box({0.03f, 0.05f, 0.03f}, -0.02f, 0.09f, kGrip);
    // The rifle's barrel ends at x 0.525 and this one starts at 0.495; the overlap leaves no gap
    // between them.
    g.tube(0.012f, 0.25f, 0.62f, 0.04f, kGunMetal);  // extra barrel length
}

void launcher(GunShape& g) {
    g.tube(0.06f, 0.9f, 0, 0.05f, kOlive);                // the tube
    // Reaches from x 0.43 to 0.57, capping the tube, which ends at 0.45.
    g.box({0.14f, 0.2f, 0.05f}, 0.5f, 0.05f, kGunMetal);  // warhead
    g.box({0.05f, 0.12f, 0.04f}, -0.05f, -0.06f, kGrip);
    g.box({0.05f, 0.12f, 0.04f}, 0.15f, -0.06f, kGrip);
}

void rayGun(GunShape& g) {
    g.box({0.2f, 0.1f, 0.06f}, -0.02f, 0.03f, kRayGreen);
    g.tube(0.02f, 0.16f, 0.15f, 0.03f, kGunMetal);
    for (float x : {0.1f, 0.15f, 0.2f}) g.box({0.015f, 0.14f, 0.1f}, x, 0.03f, kRayGreen);  // fins
    g.box({0.05f, 0.12f, 0.035f}, -0.06f, -0.06f, kGrip, -15);
}

SharedMesh shapeOf(int gunIndex, float depth, bool flat) {
    GunShape g(depth, flat);
    switch (gunIndex) {
        case 0:
            pistol(g);
            break;
        case 1:
            machinePistol(g);
            break;
        case 2:
            shotgun(g);
            break;
        case 3:
            rifle(g, kWoodStock, true);
            break;
        case 4:
            rifle(g, kGunMetal, false);
            break;
        case 5:
            rifle(g, kOlive, false);
            break;
        case 6:
            sniper(g);
            break;
        case 7:
            launcher(g);
            break;
        // Any index outside 0 to 7 lands here, so an unknown gun still gets a shape.
        default:
            rayGun(g);
            break;
    }
    return g.build(flat ? "gun icon" : "gun model");
}

}  // namespace

SharedMesh gunModel(int gunIndex) {
    return shapeOf(gunIndex, 1, false);
}

SharedMesh gunIcon(int gunIndex) {
    return shapeOf(gunIndex, 0.1f, true);
}

}  // namespace ob::game::art
