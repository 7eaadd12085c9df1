// Procedural first-person guns and hands. Every class keeps its own outline
// (slide and grip, receiver and magazine, barrel, sights, stock) built from
// bevelled boxes and tubes, merged so a gun costs one draw.
#include "game/weapons/GunModels.h"

#include <deque>
#include <vector>

#include "platform/render/MeshBuilder.h"

namespace ob::game {

namespace {

// Colours of the fittings every gun shares; the body and accent come per gun.
constexpr Vec4 kSteel{0.11f, 0.115f, 0.125f, 1};
constexpr Vec4 kDarkSteel{0.06f, 0.062f, 0.068f, 1};
constexpr Vec4 kBlack{0.035f, 0.035f, 0.04f, 1};
constexpr Vec4 kRubber{0.05f, 0.05f, 0.05f, 1};
constexpr Vec4 kSightDot{0.85f, 0.85f, 0.75f, 1};
constexpr Vec4 kGripPolymer{0.08f, 0.08f, 0.085f, 1};
constexpr Vec4 kChromeLight{0.62f, 0.64f, 0.68f, 1};
constexpr Vec4 kGlove{0.06f, 0.06f, 0.065f, 1};
constexpr Vec4 kGloveKnuckle{0.1f, 0.1f, 0.1f, 1};
constexpr Vec4 kSleeve{0.2f, 0.22f, 0.16f, 1};
constexpr Vec4 kCuff{0.13f, 0.14f, 0.1f, 1};

// Collects shaped parts and merges them; parts keep their own bevels.
class Kit {
  public:
    Kit() = default;
    Kit(const Kit&) = delete;  // parts point into meshes_
    Kit& operator=(const Kit&) = delete;
    void box(Vec3 size, Vec3 at, Vec4 colour, Vec3 euler = {}, float bevel = 0.0025f) {
        add(mesh::box(size, colour, bevel), at, euler);
    }
    // A tube along the bore (+Z) centred on `at`.
    void tube(float radius, float length, Vec3 at, Vec4 colour, int segments = 10,
              Vec3 euler = {}) {
        add(mesh::cylinder(radius, length, colour, segments), at, euler + Vec3{90, 0, 0});
    }
    // A cone along the bore, tip toward +Z unless turned.
    void cone(float radius, float length, Vec3 at, Vec4 colour, Vec3 euler = {}) {
        add(mesh::cone(radius, length, colour, 10), at, euler + Vec3{90, 0, 0});
    }
    void sphere(float radius, Vec3 at, Vec4 colour, Vec3 scale = Vec3{1}) {
        add(mesh::sphere(radius, colour, 10, 6), at, {}, scale);
    }
    // A rounded limb from `a` to `b`.
    void limb(Vec3 a, Vec3 b, float radius, Vec4 colour) {
        const Vec3 d = b - a;
        const float len = glm::length(d);
        meshes_.push_back(mesh::capsule(radius, len + 2 * radius, colour, 8, 2));
        const Quat q = lookRotation(d, std::abs(d.y) > 0.95f * len ? axis::forward : axis::up) *
                       angleAxis(90, axis::right);
        parts_.push_back(
            {&meshes_.back(), glm::translate(Mat4{1}, (a + b) * 0.5f) * glm::mat4_cast(q)});
    }
    // Everything added so far, placed by `frame`.
    void take(const Kit& other, const Mat4& frame) {
        for (const mesh::Part& p : other.parts_)
            parts_.push_back({p.mesh, frame * p.transform, p.tint});
    }
    MeshData build(std::string name) const { return mesh::merge(parts_, std::move(name)); }

  private:
    void add(MeshData m, Vec3 at, Vec3 euler, Vec3 scale = Vec3{1}) {
        meshes_.push_back(std::move(m));
        parts_.push_back(
            {&meshes_.back(), glm::translate(Mat4{1}, at) * glm::mat4_cast(fromEuler(euler)) *
                                  glm::scale(Mat4{1}, scale)});
    }
    std::deque<MeshData> meshes_;  // stable addresses for the parts
    std::vector<mesh::Part> parts_;
};

// The launcher's side optic: its window's centre, metres left and up of the grip.
constexpr Vec3 kLauncherSight{-0.058f, 0.042f, 0};

// Shared pieces --------------------------------------------------------------

// A trigger and its guard in front of a grip whose front face is at `z`.
void triggerGroup(Kit& k, float z, float bottom, Vec4 colour) {
    k.box({0.011f, 0.005f, 0.058f}, {0, bottom, z + 0.026f}, colour);
    k.box({0.011f, 0.028f, 0.006f}, {0, bottom + 0.012f, z + 0.055f}, colour, {-12, 0, 0});
    k.box({0.005f, 0.018f, 0.006f}, {0, bottom + 0.014f, z + 0.018f}, kSteel, {18, 0, 0});
}

// A pistol grip raked back by `rake` degrees below a point at (y, z).
void pistolGrip(Kit& k, float y, float z, float height, Vec4 colour, float rake = 18) {
    const float r = glm::radians(rake);
    const Vec3 centre{0, y - height / 2 * std::cos(r), z - height / 2 * std::sin(r)};
    k.box({0.029f, height, 0.042f}, centre, colour, {rake, 0, 0}, 0.006f);
    // Stippled side panels, a shade lighter so the grip's shape reads.
    k.box({0.031f, height * 0.7f, 0.03f}, centre + Vec3{0, -0.005f, -0.002f},
          colour * Vec4{1.35f, 1.35f, 1.35f, 1}, {rake, 0, 0}, 0.003f);
}

void muzzleBrake(Kit& k, float muzzleZ, float radius, float length, Vec4 colour) {
    k.tube(radius, length, {0, kBoreHeight, muzzleZ - length / 2}, colour, 6);
    k.tube(radius * 0.55f, 0.004f, {0, kBoreHeight, muzzleZ + 0.001f}, kBlack, 8);
}

// A picatinny rail: a bar with cross slots.
void rail(Kit& k, float top, float z0, float z1) {
    const float len = z1 - z0;
    k.box({0.022f, 0.008f, len}, {0, top - 0.004f, (z0 + z1) / 2}, kDarkSteel, {}, 0.001f);
    for (float z = z0 + 0.008f; z < z1 - 0.004f; z += 0.012f)
        k.box({0.024f, 0.004f, 0.005f}, {0, top - 0.002f, z}, kSteel, {}, 0.0005f);
}

// Pistol --------------------------------------------------------------------

void pistol(Kit& k, const GunLook& g) {
    const float muzzle = g.length + 0.02f;
    const float rear = -0.025f;
    const float slideLen = muzzle - rear;
    const Vec4 slide = g.accent, frame = g.body;
    k.box({0.027f, 0.028f, slideLen}, {0, 0.028f, (muzzle + rear) / 2}, slide, {}, 0.003f);
    // Rear cocking serrations and the ejection port on the right.
    for (int i = 0; i < 4; ++i)
        k.box({0.0285f, 0.022f, 0.0025f}, {0, 0.027f, rear + 0.008f + 0.006f * i}, kDarkSteel, {},
              0.0005f);
    k.box({0.004f, 0.012f, 0.034f}, {0.0125f, 0.036f, 0.08f}, kBlack, {}, 0.001f);
    k.tube(0.0065f, 0.006f, {0, kBoreHeight, muzzle - 0.001f}, kDarkSteel, 8);
    k.tube(0.0042f, 0.002f, {0, kBoreHeight, muzzle + 0.002f}, kBlack, 8);
    // Polymer frame under the slide with a short accessory rail.
    k.box({0.025f, 0.016f, slideLen - 0.03f}, {0, 0.007f, (muzzle + rear) / 2 + 0.01f}, frame, {},
          0.003f);
    k.box({0.02f, 0.006f, 0.05f}, {0, -0.003f, muzzle - 0.045f}, frame * Vec4{0.8f, 0.8f, 0.8f, 1});
    pistolGrip(k, 0.005f, 0.012f, 0.105f, frame, 16);
    k.box({0.031f, 0.009f, 0.048f}, {0, -0.096f, -0.019f}, kDarkSteel, {16, 0, 0}, 0.002f);
    k.box({0.02f, 0.008f, 0.024f}, {0, 0.01f, rear - 0.004f}, frame, {20, 0, 0});  // beavertail
    k.box({0.012f, 0.012f, 0.008f}, {0, 0.04f, rear - 0.002f}, kDarkSteel);        // hammer
    triggerGroup(k, 0.014f, -0.028f, frame);
    // Three-dot sights; the rear one is notched so the front post shows in it aimed.
    k.box({0.024f, 0.004f, 0.009f}, {0, 0.044f, rear + 0.012f}, kBlack, {}, 0.001f);
    for (float side : {-1.0f, 1.0f}) {
        k.box({0.0085f, 0.008f, 0.009f}, {side * 0.00775f, 0.046f, rear + 0.012f}, kBlack, {},
              0.001f);
        k.box({0.002f, 0.002f, 0.002f}, {side * 0.00775f, 0.047f, rear + 0.0165f}, kSightDot, {},
              0);
    }
    k.box({0.005f, 0.008f, 0.007f}, {0, 0.046f, muzzle - 0.012f}, kBlack, {}, 0.001f);
    k.box({0.0045f, 0.003f, 0.002f}, {0, 0.047f, muzzle - 0.0155f}, kSightDot, {}, 0);
}

// Submachine gun -------------------------------------------------------------

void smg(Kit& k, const GunLook& g) {
    const float muzzle = g.length + 0.02f;
    k.box({0.044f, 0.05f, 0.28f}, {0, 0.02f, 0.075f}, g.body, {}, 0.005f);
    k.box({0.038f, 0.008f, 0.2f}, {0, 0.048f, 0.06f}, g.body * Vec4{0.7f, 0.7f, 0.7f, 1});
    for (int i = 0; i < 5; ++i)  // ribs pressed in the receiver's sides
        k.box({0.046f, 0.03f, 0.004f}, {0, 0.018f, 0.15f + 0.012f * i}, kDarkSteel, {}, 0.001f);
    k.box({0.004f, 0.016f, 0.05f}, {0.022f, 0.028f, 0.08f}, kBlack, {}, 0.001f);  // port
    // Cocking knob on the left, off the sight line so the front post stays clear aimed.
    k.box({0.012f, 0.012f, 0.014f}, {-0.026f, 0.034f, 0.14f}, kDarkSteel);
    k.tube(0.016f, 0.02f, {0, kBoreHeight, 0.225f}, kDarkSteel, 8);
    k.tube(0.008f, muzzle - 0.235f, {0, kBoreHeight, (muzzle + 0.235f) / 2}, kSteel, 8);
    // The magazine goes up through the grip.
    pistolGrip(k, 0.0f, 0.02f, 0.11f, g.accent, 6);
    k.box({0.024f, 0.07f, 0.034f}, {0, -0.135f, 0.0f}, kSteel, {6, 0, 0}, 0.002f);
    k.box({0.042f, 0.022f, 0.08f}, {0, -0.012f, 0.17f}, g.accent, {}, 0.006f);  // front lip
    triggerGroup(k, 0.035f, -0.032f, g.accent);
    // Folded wire stock along the sides and its butt plate under the rear.
    for (float side : {-1.0f, 1.0f})
        k.box({0.004f, 0.01f, 0.2f}, {side * 0.025f, 0.0f, -0.09f}, kSteel, {}, 0.001f);
    k.box({0.054f, 0.035f, 0.01f}, {0, -0.01f, -0.19f}, kSteel, {}, 0.002f);
    // Sight ears around the front post.
    for (float side : {-1.0f, 1.0f})
        k.box({0.004f, 0.018f, 0.01f}, {side * 0.01f, 0.054f, 0.205f}, g.body);
}

// Pump shotgun ---------------------------------------------------------------

void shotgun(Kit& k, const GunLook& g) {
    const float muzzle = g.length + 0.02f;
    const float tubeY = kBoreHeight - 0.032f;  // the magazine tube's axis under the barrel
    k.box({0.044f, 0.058f, 0.21f}, {0, 0.018f, 0.05f}, g.accent, {}, 0.005f);
    k.box({0.004f, 0.02f, 0.06f}, {0.022f, 0.025f, 0.09f}, kBlack, {}, 0.001f);  // port
    k.tube(0.013f, muzzle - 0.15f, {0, kBoreHeight, (muzzle + 0.15f) / 2}, kSteel);
    k.tube(0.011f, 0.005f, {0, kBoreHeight, muzzle + 0.001f}, kBlack, 8);
    k.tube(0.011f, 0.43f, {0, tubeY, 0.37f}, kDarkSteel);  // magazine tube
    k.box({0.008f, 0.02f, 0.012f}, {0, (kBoreHeight + tubeY) / 2, muzzle - 0.04f},
          kDarkSteel);  // barrel clamp
    // Ribbed pump.
    k.tube(0.022f, 0.17f, {0, tubeY + 0.004f, 0.33f}, g.body, 8);
    for (int i = 0; i < 6; ++i)
        k.tube(0.0228f, 0.006f, {0, tubeY + 0.004f, 0.27f + 0.024f * i},
               g.body * Vec4{0.6f, 0.6f, 0.6f, 1}, 8);
    k.box({0.006f, 0.006f, 0.006f}, {0, kBoreHeight + 0.016f, muzzle - 0.012f},
          kChromeLight);  // bead
    triggerGroup(k, 0.0f, -0.028f, g.accent);
    // Wooden stock: wrist, body and a rubber pad.
    k.box({0.036f, 0.06f, 0.12f}, {0, -0.012f, -0.07f}, g.body, {14, 0, 0}, 0.01f);
    k.box({0.04f, 0.075f, 0.22f}, {0, -0.03f, -0.22f}, g.body, {4, 0, 0}, 0.012f);
    k.box({0.042f, 0.1f, 0.02f}, {0, -0.04f, -0.335f}, kRubber, {4, 0, 0}, 0.004f);
}

// Rifles ---------------------------------------------------------------------

void akRifle(Kit& k, const GunLook& g) {
    const float muzzle = g.length + 0.02f;
    const Vec4 wood = g.body, steel = g.accent;
    k.box({0.042f, 0.052f, 0.3f}, {0, 0.016f, 0.07f}, steel, {}, 0.004f);
    k.box({0.038f, 0.014f, 0.26f}, {0, 0.046f, 0.055f}, steel * Vec4{1.2f, 1.2f, 1.2f, 1}, {},
          0.006f);                                                                // dust cover
    k.box({0.004f, 0.018f, 0.07f}, {0.021f, 0.028f, 0.09f}, kBlack, {}, 0.001f);  // port
    k.box({0.018f, 0.008f, 0.012f}, {0.03f, 0.03f, 0.16f}, steel);                // charging handle
    k.box({0.003f, 0.012f, 0.09f}, {0.022f, 0.0f, 0.06f}, steel * Vec4{1.4f, 1.4f, 1.4f, 1});
    // Wooden handguards around the gas tube.
    k.box({0.05f, 0.042f, 0.17f}, {0, 0.004f, 0.31f}, wood, {}, 0.01f);
    k.box({0.036f, 0.024f, 0.15f}, {0, 0.046f, 0.3f}, wood, {}, 0.008f);
    k.box({0.022f, 0.032f, 0.024f}, {0, 0.038f, 0.41f}, steel);  // gas block
    k.tube(0.008f, 0.05f, {0, 0.048f, 0.44f}, steel, 8);
    k.tube(0.009f, muzzle - 0.4f, {0, kBoreHeight, (muzzle + 0.4f) / 2}, kSteel, 8);
    muzzleBrake(k, muzzle, 0.012f, 0.04f, steel);
    // Front sight tower and its hood.
    k.box({0.014f, 0.038f, 0.016f}, {0, 0.04f, muzzle - 0.07f}, steel, {}, 0.002f);
    // Curved magazine, three segments bending forward.
    const Vec4 mag = steel * Vec4{0.9f, 0.85f, 0.8f, 1};
    k.box({0.026f, 0.06f, 0.062f}, {0, -0.03f, 0.135f}, mag, {-8, 0, 0}, 0.003f);
    k.box({0.026f, 0.06f, 0.06f}, {0, -0.085f, 0.147f}, mag, {-20, 0, 0}, 0.003f);
    k.box({0.026f, 0.055f, 0.056f}, {0, -0.135f, 0.172f}, mag, {-34, 0, 0}, 0.003f);
    pistolGrip(k, -0.008f, 0.012f, 0.085f, wood * Vec4{0.6f, 0.55f, 0.5f, 1});
    triggerGroup(k, 0.018f, -0.02f, steel);
    // Wooden stock dropping to the shoulder.
    k.box({0.036f, 0.048f, 0.16f}, {0, 0.004f, -0.15f}, wood, {-6, 0, 0}, 0.008f);
    k.box({0.04f, 0.085f, 0.13f}, {0, -0.025f, -0.28f}, wood, {-6, 0, 0}, 0.01f);
    k.box({0.042f, 0.09f, 0.012f}, {0, -0.03f, -0.35f}, steel, {-6, 0, 0}, 0.002f);
}

void carbine(Kit& k, const GunLook& g) {
    const float muzzle = g.length + 0.02f;
    const Vec4 black = g.body, tan = g.accent;
    k.box({0.038f, 0.042f, 0.24f}, {0, 0.026f, 0.06f}, black, {}, 0.004f);  // upper
    rail(k, 0.055f, -0.06f, 0.18f);
    k.box({0.004f, 0.016f, 0.05f}, {0.019f, 0.03f, 0.085f}, kBlack, {}, 0.001f);  // port
    k.tube(0.007f, 0.014f, {0.024f, 0.034f, 0.0f}, kSteel, 8);                    // forward assist
    k.box({0.034f, 0.032f, 0.15f}, {0, -0.006f, 0.06f}, black, {}, 0.004f);       // lower
    k.box({0.028f, 0.008f, 0.012f}, {0, 0.046f, -0.066f}, kSteel);                // charging handle
    // Straight polymer magazine with a slight curve at the foot.
    k.box({0.026f, 0.1f, 0.064f}, {0, -0.06f, 0.1f}, tan, {-6, 0, 0}, 0.004f);
    k.box({0.026f, 0.04f, 0.06f}, {0, -0.125f, 0.112f}, tan, {-14, 0, 0}, 0.004f);
    // Octagonal handguard, the delta ring and the rail along its top.
    k.tube(0.026f, 0.23f, {0, 0.022f, 0.3f}, tan, 8, {0, 0, 22.5f});
    k.tube(0.029f, 0.012f, {0, 0.022f, 0.18f}, black, 8);
    rail(k, 0.055f, 0.2f, 0.41f);
    k.tube(0.0075f, muzzle - 0.41f, {0, kBoreHeight, (muzzle + 0.41f) / 2}, kSteel, 8);
    muzzleBrake(k, muzzle, 0.011f, 0.045f, kDarkSteel);
    pistolGrip(k, -0.006f, 0.012f, 0.085f, black, 20);
    triggerGroup(k, 0.016f, -0.02f, black);
    // Buffer tube and sliding stock.
    k.tube(0.014f, 0.16f, {0, 0.024f, -0.13f}, kDarkSteel);
    k.box({0.038f, 0.06f, 0.11f}, {0, 0.004f, -0.22f}, black, {}, 0.008f);
    k.box({0.04f, 0.09f, 0.016f}, {0, -0.01f, -0.28f}, kRubber, {}, 0.004f);
}

void battleRifle(Kit& k, const GunLook& g) {
    const float muzzle = g.length + 0.02f;
    const Vec4 tan = g.body, black = g.accent;
    k.box({0.048f, 0.055f, 0.42f}, {0, 0.028f, 0.16f}, tan, {}, 0.006f);  // long upper
    rail(k, 0.064f, -0.05f, 0.37f);
    for (float side : {-1.0f, 1.0f})
        k.box({0.008f, 0.016f, 0.12f}, {side * 0.027f, 0.02f, 0.3f}, kDarkSteel, {}, 0.001f);
    k.box({0.004f, 0.02f, 0.06f}, {0.024f, 0.034f, 0.085f}, kBlack, {}, 0.001f);  // port
    k.box({0.03f, 0.012f, 0.014f}, {-0.036f, 0.036f, 0.22f}, kDarkSteel);         // charging handle
    k.box({0.044f, 0.036f, 0.17f}, {0, -0.012f, 0.05f}, black, {}, 0.004f);       // lower
    k.box({0.028f, 0.11f, 0.06f}, {0, -0.075f, 0.11f}, kDarkSteel, {-5, 0, 0}, 0.003f);
    k.tube(0.0095f, muzzle - 0.37f, {0, kBoreHeight, (muzzle + 0.37f) / 2}, kSteel, 8);
    k.tube(0.016f, 0.02f, {0, kBoreHeight, 0.39f}, kDarkSteel, 8);  // gas block
    muzzleBrake(k, muzzle, 0.013f, 0.05f, kDarkSteel);
    pistolGrip(k, -0.01f, 0.012f, 0.085f, black, 18);
    triggerGroup(k, 0.016f, -0.026f, black);
    // Folding stock with a cheek riser.
    k.box({0.04f, 0.055f, 0.2f}, {0, 0.01f, -0.15f}, black, {}, 0.008f);
    k.box({0.03f, 0.02f, 0.12f}, {0, 0.045f, -0.17f}, black, {}, 0.006f);
    k.box({0.042f, 0.085f, 0.018f}, {0, -0.005f, -0.255f}, kRubber, {}, 0.004f);
}

// Bolt-action sniper rifle ----------------------------------------------------

void sniper(Kit& k, const GunLook& g) {
    const float muzzle = g.length + 0.02f;
    const Vec4 stock = g.body;
    k.box({0.048f, 0.046f, 0.38f}, {0, -0.004f, 0.25f}, stock, {}, 0.012f);  // forend
    k.box({0.046f, 0.05f, 0.16f}, {0, 0.0f, -0.0f}, stock, {}, 0.01f);       // action bedding
    k.box({0.036f, 0.08f, 0.07f}, {0, -0.04f, -0.09f}, stock, {24, 0, 0}, 0.012f);  // wrist
    k.box({0.042f, 0.1f, 0.22f}, {0, -0.035f, -0.24f}, stock, {}, 0.014f);
    k.box({0.034f, 0.026f, 0.13f}, {0, 0.028f, -0.25f}, stock, {}, 0.01f);  // cheek piece
    k.box({0.044f, 0.11f, 0.018f}, {0, -0.035f, -0.355f}, kRubber, {}, 0.004f);
    k.tube(0.018f, 0.24f, {0, 0.03f, 0.05f}, g.accent, 12);  // receiver
    k.tube(0.012f, muzzle - 0.17f, {0, kBoreHeight, (muzzle + 0.17f) / 2}, kSteel, 10);
    k.box({0.036f, 0.024f, 0.055f}, {0, kBoreHeight, muzzle - 0.028f}, kDarkSteel, {}, 0.004f);
    k.tube(0.007f, 0.003f, {0, kBoreHeight, muzzle + 0.001f}, kBlack, 8);
    // Bolt handle out to the right with its knob.
    k.box({0.05f, 0.008f, 0.008f}, {0.038f, 0.03f, -0.02f}, kChromeLight, {0, 0, -20});
    k.sphere(0.009f, {0.064f, 0.022f, -0.02f}, kDarkSteel);
    k.box({0.028f, 0.036f, 0.07f}, {0, -0.036f, 0.07f}, kDarkSteel, {}, 0.003f);  // magazine
    triggerGroup(k, 0.005f, -0.03f, kDarkSteel);
    // Folded bipod under the forend.
    for (float side : {-1.0f, 1.0f})
        k.box({0.006f, 0.006f, 0.17f}, {side * 0.012f, -0.034f, 0.36f}, kDarkSteel, {}, 0.001f);
}

// Launcher ------------------------------------------------------------------

void launcher(Kit& k, const GunLook& g) {
    const float front = g.length + 0.02f;
    k.tube(0.03f, front + 0.42f, {0, kBoreHeight, (front - 0.42f) / 2}, g.body, 12);
    k.tube(0.037f, 0.26f, {0, kBoreHeight, 0.08f}, g.accent, 10);  // wooden heat guard
    for (float z : {-0.05f, 0.21f}) k.tube(0.039f, 0.012f, {0, kBoreHeight, z}, kDarkSteel, 10);
    k.cone(0.055f, 0.14f, {0, kBoreHeight, -0.47f}, g.body * Vec4{0.8f, 0.8f, 0.8f, 1},
           {180, 0, 0});  // flared blast cone
    k.tube(0.034f, 0.02f, {0, kBoreHeight, front - 0.01f}, kDarkSteel, 12);
    pistolGrip(k, -0.012f, 0.01f, 0.09f, kGripPolymer, 12);
    triggerGroup(k, 0.012f, -0.03f, kDarkSteel);
    k.box({0.03f, 0.085f, 0.04f}, {0, -0.05f, 0.26f}, kGripPolymer, {8, 0, 0}, 0.006f);
    // Optical sight on the tube's left: a bracket, then an open hood around the
    // window with a chevron post, so aiming looks through it.
    const Vec3 c = kLauncherSight;
    k.box({0.02f, 0.012f, 0.05f}, {(c.x - 0.026f) / 2, kBoreHeight + 0.006f, 0.1f}, kDarkSteel);
    const float w = 0.011f;  // half the window, metres
    const float wall = 0.005f, len = 0.07f;
    for (float side : {-1.0f, 1.0f}) {
        k.box({wall, 2 * (w + wall), len}, {c.x + side * (w + wall / 2), c.y, 0.1f}, kDarkSteel, {},
              0.0015f);
        k.box({2 * w, wall, len}, {c.x, c.y + side * (w + wall / 2), 0.1f}, kDarkSteel, {},
              0.0015f);
    }
    k.box({0.0025f, w * 0.8f, 0.003f}, {c.x, c.y - w * 0.6f, 0.13f}, kSightDot, {}, 0);
    k.box({0.006f, 0.02f, 0.006f}, {0, 0.058f, front - 0.05f}, kDarkSteel);  // front post
}

// Ray gun ---------------------------------------------------------------------

void raygun(Kit& k, const GunLook& g) {
    const float muzzle = g.length + 0.02f;
    k.sphere(0.045f, {0, 0.025f, 0.04f}, g.body, {0.9f, 1, 1.4f});
    k.cone(0.04f, 0.06f, {0, 0.025f, -0.035f}, g.body * Vec4{0.8f, 0.8f, 0.8f, 1}, {180, 0, 0});
    k.tube(0.013f, muzzle - 0.08f, {0, kBoreHeight, (muzzle + 0.08f) / 2}, g.body, 10);
    k.cone(0.022f, 0.05f, {0, kBoreHeight, muzzle - 0.02f}, g.body, {180, 0, 0});  // bell
    k.box({0.01f, 0.022f, 0.1f}, {0, 0.075f, 0.05f}, g.body * Vec4{0.7f, 0.7f, 0.7f, 1}, {},
          0.004f);  // top spine and sight
    pistolGrip(k, -0.005f, 0.02f, 0.09f, Vec4{0.35f, 0.08f, 0.06f, 1}, 14);
    triggerGroup(k, 0.02f, -0.026f, g.body * Vec4{0.7f, 0.7f, 0.7f, 1});
}

// Hands -----------------------------------------------------------------------

// A gloved right fist around an upright grip at the origin: back of the hand
// toward +X, fingers wrapping the front (+Z), thumb up the left side.
const Kit& fist() {
    struct Fist : Kit {
        Fist() {
            Kit& k = *this;
            k.box({0.022f, 0.085f, 0.075f}, {0.027f, 0.0f, -0.01f}, kGlove, {}, 0.008f);
            for (int i = 0; i < 4; ++i) {
                const float y = 0.028f - 0.019f * i;
                k.box({0.05f, 0.017f, 0.022f}, {0.006f, y, 0.032f}, kGlove, {}, 0.006f);
                k.box({0.012f, 0.016f, 0.016f}, {0.03f, y, 0.03f}, kGloveKnuckle, {}, 0.004f);
            }
            k.box({0.018f, 0.019f, 0.062f}, {-0.022f, 0.038f, 0.0f}, kGlove, {-8, 0, 0}, 0.007f);
        }
    };
    static const Fist kit;
    return kit;
}

// Places the fist with its back toward `back` and its grip axis along
// `along`; the left hand is the mirror image.
Mat4 handFrame(Vec3 at, Vec3 back, Vec3 along, bool left) {
    const Vec3 y = glm::normalize(along);
    Vec3 x = glm::normalize(back - y * glm::dot(back, y));
    if (left) x = -x;
    const Vec3 z = glm::cross(x, y);
    Mat4 m(glm::mat3(x, y, z));
    m[3] = Vec4{at, 1};
    // A slim glove: the fist is built a touch large for the grip.
    return m * glm::scale(Mat4{1}, Vec3{left ? -0.85f : 0.85f, 0.85f, 0.85f});
}

// Glove cuff and sleeve from the wrist back toward an elbow below the view.
void forearm(Kit& k, Vec3 wrist, Vec3 elbow) {
    const Vec3 d = glm::normalize(elbow - wrist);
    k.limb(wrist, wrist + d * 0.05f, 0.021f, kGlove);
    k.limb(wrist + d * 0.05f, wrist + d * 0.075f, 0.027f, kCuff);
    k.limb(wrist + d * 0.075f, elbow, 0.028f, kSleeve);
}

// The eye in gun space at the hip.
Vec3 eyeInGun(const GunLayout& l) {
    return {l.hip.x, -l.hip.y, -l.hip.z};
}

// Shoulders and elbows, metres from the eye (right, up, forward).
constexpr Vec3 kRightElbow{0.2f, -0.34f, 0.02f};
constexpr Vec3 kLeftElbow{-0.12f, -0.36f, 0.06f};

struct HandHold {
    Vec3 at, back, along;
};

float gripRake(GunFrame f) {
    switch (f) {
        case GunFrame::smg:
            return 6;
        case GunFrame::pistol:
            return 16;
        case GunFrame::launcher:
            return 12;
        case GunFrame::raygun:
            return 14;
        default:
            return 18;
    }
}

HandHold rightHold(const GunLook& g) {
    const float r = glm::radians(gripRake(g.frame));
    return {{0, -0.04f, 0.0f}, {1, 0, 0}, {0, std::cos(r), std::sin(r)}};
}

// The support hand: under the handguard or pump for long guns, on the front
// grip of the launcher, cupping the right hand on one-handed guns.
HandHold leftHold(const GunLook& g) {
    switch (g.frame) {
        case GunFrame::pistol:
        case GunFrame::raygun:
            // Palm against the grip's bare left side, fingers over the right hand's.
            return {{-0.021f, -0.066f, 0.012f}, {-1, -0.5f, 0.1f}, {0, 0.96f, 0.27f}};
        // Under the front lip and the pump the fist hangs low enough to show.
        case GunFrame::smg:
            return {{-0.006f, -0.032f, 0.17f}, {-0.45f, -1, 0}, {0, 0, 1}};
        case GunFrame::shotgun:
            return {{-0.008f, -0.042f, 0.33f}, {-0.45f, -1, 0}, {0, 0, 1}};
        case GunFrame::launcher:
            return {{0, -0.045f, 0.26f}, {1, 0, 0}, {0, 0.99f, 0.14f}};
        case GunFrame::sniper:
            return {{0, -0.04f, 0.32f}, {-0.3f, -1, 0}, {0, 0, 1}};
        case GunFrame::rifle:  // under the deep wooden handguard, thumb up its near side
            return {{-0.01f, -0.036f, 0.3f}, {-0.45f, -1, 0}, {0, 0, 1}};
        default:
            return {{0, -0.018f, 0.3f}, {-0.3f, -1, 0}, {0, 0, 1}};
    }
}

MeshData handMesh(const GunLook& g, bool left) {
    const GunLayout l = gunLayout(g);
    const HandHold h = left ? leftHold(g) : rightHold(g);
    const Mat4 frame = handFrame(h.at, h.back, h.along, left);
    Kit k;
    k.take(fist(), frame);
    // The wrist sits behind the fist, below the grip's top.
    const Vec3 wrist = Vec3(frame * Vec4{left ? -0.012f : 0.012f, -0.015f, -0.06f, 1});
    const Vec3 elbow = eyeInGun(l) + Vec3(left ? kLeftElbow : kRightElbow);
    forearm(k, wrist, elbow);
    // Seen from the eye: the fingers over the grip and the cuff before the sleeve
    // behind them (drawn as built, the right hand shaded nearly twice its own pixels).
    return mesh::nearestFirst(k.build(left ? "left hand" : "right hand"), eyeInGun(l));
}

}  // namespace

GunLayout gunLayout(const GunLook& g) {
    // Long guns sit well ahead and low at the hip so the receiver, handguard and
    // muzzle all read in the lower-right third with the stock running into the corner.
    switch (g.frame) {
        case GunFrame::pistol:
            return {.sightTop = 0.05f,
                    .rearSightZ = -0.013f,
                    .frontSightZ = g.length + 0.008f,
                    .railTop = 0.042f,
                    .opticZ = 0.02f,
                    .hip = {-0.14f, -0.085f, 0.4f},
                    .laser = {0, -0.016f, g.length - 0.025f},
                    .port = {0.0145f, 0.036f, 0.08f},
                    .twoHanded = true};
        case GunFrame::raygun:
            return {.sightTop = 0.086f,
                    .rearSightZ = 0.0f,
                    .frontSightZ = 0.1f,
                    .railTop = 0.086f,
                    .opticZ = 0.05f,
                    .hip = {-0.13f, -0.085f, 0.34f},
                    .laser = {0.045f, 0.0f, 0.03f},
                    .port = {0.03f, 0.045f, 0.04f}};
        case GunFrame::smg:
            return {.sightTop = 0.063f,
                    .rearSightZ = -0.04f,
                    .frontSightZ = 0.205f,
                    .railTop = 0.052f,
                    .opticZ = 0.05f,
                    .hip = {-0.15f, -0.12f, 0.4f},
                    .laser = {0.032f, 0.018f, 0.19f},
                    .port = {0.024f, 0.028f, 0.08f}};
        case GunFrame::shotgun:
            return {.sightTop = 0.056f,
                    .rearSightZ = 0.06f,
                    .frontSightZ = g.length + 0.008f,
                    .railTop = 0.047f,
                    .opticZ = 0.05f,
                    .hip = {-0.15f, -0.13f, 0.42f},
                    .laser = {0, -0.033f, g.length - 0.065f},
                    .port = {0.024f, 0.025f, 0.09f}};
        case GunFrame::rifle:
            return {.sightTop = 0.064f,
                    .rearSightZ = 0.2f,
                    .frontSightZ = g.length - 0.05f,
                    .railTop = 0.053f,
                    .opticZ = 0.07f,
                    .hip = {-0.15f, -0.13f, 0.42f},
                    .laser = {0.035f, 0.006f, 0.35f},
                    .port = {0.023f, 0.028f, 0.09f}};
        case GunFrame::carbine:
            return {.sightTop = 0.072f,
                    .rearSightZ = 0.0f,
                    .frontSightZ = 0.39f,
                    .railTop = 0.055f,
                    .opticZ = 0.07f,
                    .hip = {-0.15f, -0.13f, 0.42f},
                    .laser = {0.035f, 0.022f, 0.36f},
                    .port = {0.021f, 0.03f, 0.085f}};
        case GunFrame::battleRifle:
            return {.sightTop = 0.08f,
                    .rearSightZ = 0.0f,
                    .frontSightZ = 0.35f,
                    .railTop = 0.064f,
                    .opticZ = 0.08f,
                    .hip = {-0.15f, -0.13f, 0.42f},
                    .laser = {0.041f, 0.02f, 0.3f},
                    .port = {0.026f, 0.034f, 0.085f}};
        case GunFrame::sniper:
            return {.sightTop = 0.075f,
                    .rearSightZ = 0.0f,
                    .frontSightZ = 0.5f,
                    .railTop = 0.05f,
                    .opticZ = 0.06f,
                    .hip = {-0.15f, -0.135f, 0.44f},
                    .laser = {0.034f, -0.004f, 0.4f},
                    .port = {0.02f, 0.038f, 0.06f}};
        case GunFrame::launcher:
            // The optic hangs off the tube's left side; its window is the sight line.
            return {.sightTop = kLauncherSight.y,
                    .rearSightZ = 0.06f,
                    .frontSightZ = 0.14f,
                    .railTop = kLauncherSight.y,
                    .opticZ = 0.1f,
                    .hip = {-0.16f, -0.13f, 0.4f},
                    .laser = {0.045f, kBoreHeight, 0.15f},
                    .sightOffset = {kLauncherSight.x, 0, 0}};
    }
    return {};
}

MeshData gunBodyMesh(const GunLook& g) {
    Kit k;
    switch (g.frame) {
        case GunFrame::pistol:
            pistol(k, g);
            break;
        case GunFrame::smg:
            smg(k, g);
            break;
        case GunFrame::shotgun:
            shotgun(k, g);
            break;
        case GunFrame::rifle:
            akRifle(k, g);
            break;
        case GunFrame::carbine:
            carbine(k, g);
            break;
        case GunFrame::battleRifle:
            battleRifle(k, g);
            break;
        case GunFrame::sniper:
            sniper(k, g);
            break;
        case GunFrame::launcher:
            launcher(k, g);
            break;
        case GunFrame::raygun:
            raygun(k, g);
            break;
    }
    return mesh::nearestFirst(k.build("gun body"), eyeInGun(gunLayout(g)));
}

MeshData ironSightMesh(const GunLook& g) {
    const GunLayout l = gunLayout(g);
    Kit k;
    // Rear: a notch between two ears; front: a post. Their tops make the sight line.
    for (float side : {-1.0f, 1.0f})
        k.box({0.008f, 0.014f, 0.012f}, {side * 0.008f, l.sightTop - 0.007f, l.rearSightZ}, kBlack,
              {}, 0.001f);
    k.box({0.024f, 0.008f, 0.014f}, {0, l.sightTop - 0.016f, l.rearSightZ}, kBlack, {}, 0.001f);
    k.box({0.004f, l.sightTop - l.railTop + 0.004f, 0.006f},
          {0, (l.sightTop + l.railTop) / 2 - 0.002f, l.frontSightZ}, kBlack, {}, 0.0005f);
    return k.build("iron sight");
}

MeshData rightHandMesh(const GunLook& g) {
    return handMesh(g, false);
}

MeshData leftHandMesh(const GunLook& g) {
    return handMesh(g, true);
}

MeshData holoSightMesh(float centre) {
    Kit k;
    k.box({0.04f, 0.006f, 0.05f}, {0, -centre + 0.003f, 0}, kDarkSteel, {}, 0.001f);  // base
    k.box({0.036f, 0.012f, 0.05f}, {0, -0.021f, 0}, kBlack, {}, 0.002f);
    for (float side : {-1.0f, 1.0f})
        k.box({0.004f, 0.036f, 0.03f}, {side * 0.02f, 0.0f, 0.01f}, kBlack, {}, 0.001f);
    k.box({0.044f, 0.005f, 0.03f}, {0, 0.019f, 0.01f}, kBlack, {}, 0.001f);  // hood
    return k.build("holo sight");
}

MeshData scopeMesh(float radius, float length, float centre) {
    Kit k;
    k.tube(radius * 0.8f, length * 0.5f, {}, kBlack, 12);
    k.tube(radius * 1.3f, length * 0.22f, {0, 0, length * 0.34f}, kBlack, 12);  // objective bell
    k.tube(radius * 1.1f, length * 0.2f, {0, 0, -length * 0.38f}, kBlack, 12);  // eyepiece end
    k.tube(radius, 0.02f, {0, radius * 0.95f, 0}, kDarkSteel, 8, {-90, 0, 0});  // turret
    k.tube(radius * 0.8f, 0.02f, {radius * 0.95f, 0, 0}, kDarkSteel, 8, {0, 90, 0});
    for (float z : {-length * 0.18f, length * 0.18f}) {
        k.tube(radius * 0.95f, 0.012f, {0, 0, z}, kDarkSteel, 12);
        k.box({0.014f, centre - radius * 0.5f, 0.012f}, {0, -(centre + radius * 0.5f) / 2, z},
              kDarkSteel, {}, 0.001f);
    }
    return k.build("scope");
}

MeshData rayGunGlowMesh(const GunLook& g) {
    Kit k;
    for (int i = 0; i < 3; ++i)
        k.box({0.004f, 0.05f, 0.07f}, {0, kBoreHeight, 0.14f + 0.055f * i}, g.accent,
              {0, 0, 120.0f * i}, 0.001f);
    for (int i = 0; i < 3; ++i)
        k.tube(0.019f, 0.008f, {0, kBoreHeight, 0.13f + 0.06f * i}, g.accent, 10);
    return k.build("ray gun glow");
}

}  // namespace ob::game
