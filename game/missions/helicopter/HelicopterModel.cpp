/*
 * Assembles the aircraft from boxes and cylinders under a root object that the caller supplies.
 * The static pieces are merged into one hull mesh, while the two rotors stay separate child
 * objects so that each can spin on its own. Pieces are placed in the root's space, in metres, with
 * the skids' undersides at y = 0. The two spinners go back to the caller in the returned struct;
 * the lamp and the engine sound are set up here and not returned.
 */
#include "game/missions/helicopter/HelicopterModel.h"

#include <vector>

#include "game/content/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Spinner.h"

namespace ob::game {

namespace {

constexpr Vec4 kOlive{0.3f, 0.34f, 0.22f, 1};
constexpr Vec4 kDarkOlive{0.19f, 0.21f, 0.15f, 1};
constexpr Vec4 kCabinGrey{0.22f, 0.23f, 0.24f, 1};
constexpr Vec4 kGlass{0.12f, 0.17f, 0.22f, 1};
constexpr Vec4 kSteel{0.14f, 0.14f, 0.15f, 1};
constexpr Vec4 kStripe{0.85f, 0.7f, 0.1f, 1};

// The turn is applied before the move, so a piece rotates about its own centre and is then carried
// to `position`.
Mat4 at(Vec3 position, Vec3 eulerDegrees = Vec3{0}) {
    return glm::translate(Mat4{1}, position) * glm::mat4_cast(fromEuler(eulerDegrees));
}

// The hull as one merged mesh: cabin shell with the right door open, nose glass,
// engine housing, boom, fin and skids.
MeshData hull() {
    // Each mesh::Part points into `keep`, so this vector must not reallocate before the merge. The
    // body adds 15 pieces and each skid side 3 more, 21 in all, which fits the reserved 32;
    // growing past that would leave the earlier pointers dangling.
    std::vector<MeshData> keep;
    keep.reserve(32);
    std::vector<mesh::Part> parts;
    auto add = [&](MeshData m, Mat4 where) {
        keep.push_back(std::move(m));
        parts.push_back({&keep.back(), where, Vec4{1}});
    };
    add(mesh::box({2.2f, 0.16f, 4.4f}, kCabinGrey, 0.03f), at({0, 0.6f, 0.1f}));         // floor
    add(mesh::box({2.3f, 0.18f, 3.9f}, kOlive, 0.06f), at({0, 2.62f, -0.1f}));           // roof
    add(mesh::box({0.12f, 2.0f, 4.0f}, kOlive, 0.03f), at({-1.1f, 1.62f, -0.1f}));       // left
    // Boxes are placed by their centres: this panel covers z 0.85 to 1.95 and the aft one -2.1 to
    // -1.5, leaving a 2.35 m doorway. kDoorSeat, at z -0.1, lies inside it, so moving either panel
    // can block the gunner.
    add(mesh::box({0.12f, 2.0f, 1.1f}, kOlive, 0.03f), at({1.1f, 1.62f, 1.4f}));         // pilot
    add(mesh::box({0.12f, 2.0f, 0.6f}, kOlive, 0.03f), at({1.1f, 1.62f, -1.8f}));        // aft
    add(mesh::box({0.14f, 2.0f, 1.5f}, kDarkOlive, 0.02f), at({1.22f, 1.62f, -2.55f}));  // door
    add(mesh::box({2.2f, 2.0f, 0.12f}, kCabinGrey, 0.02f), at({0, 1.62f, -2.1f}));       // bulkhead
    add(mesh::box({0.1f, 0.08f, 2.2f}, kStripe), at({1.12f, 0.72f, -0.45f}));            // sill
    add(mesh::box({2.1f, 1.7f, 1.3f}, kGlass, 0.25f), at({0, 1.5f, 2.5f}));              // nose
    add(mesh::box({2.0f, 0.5f, 1.2f}, kOlive, 0.15f), at({0, 0.8f, 2.5f}));              // chin
    add(mesh::box({1.3f, 0.75f, 2.6f}, kOlive, 0.2f), at({0, 3.05f, -0.7f}));            // engine
    add(mesh::box({0.55f, 0.55f, 5.8f}, kOlive, 0.08f), at({0, 2.35f, -4.9f}));          // boom
    add(mesh::box({0.12f, 1.5f, 1.0f}, kDarkOlive, 0.04f), at({0, 3.0f, -7.5f}, {-15, 0, 0}));
    add(mesh::box({1.6f, 0.08f, 0.5f}, kDarkOlive), at({0, 2.4f, -6.8f}));  // stabiliser
    add(mesh::cylinder(0.13f, 0.55f, kSteel), at({0, 3.65f, 0}));           // mast
    for (float x : {-1.0f, 1.0f}) {
        // The tube's radius equals the height of its centre, 0.06, so its underside rests at y =
        // 0.
        add(mesh::cylinder(0.06f, 4.6f, kSteel), at({x, 0.06f, 0.1f}, {90, 0, 0}));
        for (float z : {-1.1f, 1.3f})
            add(mesh::box({0.07f, 0.55f, 0.07f}, kSteel),
                at({x * 0.9f, 0.33f, z}, {0, 0, -x * 12}));
    }
    return mesh::merge(parts, "helicopter hull");
}

GameObject& part(GameObject& parent, const char* name, Vec3 local, Vec3 euler) {
    GameObject& o = parent.scene().create(name, &parent);
    o.transform().setLocalPosition(local);
    o.transform().setLocalEulerAngles(euler);
    return o;
}

// Two crossed blades in the spinner's local XY plane.
ui::Spinner& rotor(GameObject& parent, const char* name, Vec3 local, Vec3 euler, float span,
                   float chord) {
    GameObject& hub = part(parent, name, local, euler);
    // One box runs tip to tip through the hub, so `span` is the full diameter; the copy turned by
    // 90 degrees completes the cross.
    MeshData blade = mesh::box({span, chord, 0.05f}, kSteel, 0.01f);
    MeshData cap = mesh::cylinder(chord * 0.7f, 0.25f, kDarkOlive, 8);
    std::vector<mesh::Part> parts = {{&blade, Mat4{1}, Vec4{1}},
                                     {&blade, at({0, 0, 0}, {0, 0, 90}), Vec4{1}},
                                     {&cap, at({0, 0, 0}, {90, 0, 0}), Vec4{1}}};
    hub.addComponent<MeshRenderer>(mesh::share(mesh::merge(parts, name)));
    return hub.addComponent<ui::Spinner>();
}

}  // namespace

HelicopterModel buildHelicopterModel(GameObject& root) {
    GameObject& body = part(root, "Hull", Vec3{0}, Vec3{0});
    body.addComponent<MeshRenderer>(mesh::share(hull()));
    // A dim cabin lamp, so the door frame reads against the dusk.
    GameObject& lamp = part(root, "Cabin Lamp", {0, 2.4f, -0.3f}, Vec3{0});
    auto& light = lamp.addComponent<Light>();
    light.type = Light::Type::point;
    light.color = {1.0f, 0.75f, 0.45f};
    light.intensity = 0.6f;
    light.range = 4;

    auto& engine = root.addComponent<AudioSource>(SoundBank::shared().get("helicopter_loop"));
    engine.setLoop(true);
    engine.setSpatialBlend(1);
    engine.setVolume(0.9f);

    HelicopterModel out;
    // Local z points up for the main rotor, out to the right for the tail rotor.
    out.mainRotor = &rotor(root, "Main Rotor", {0, 3.95f, 0}, {-90, 0, 0}, 11.5f, 0.36f);
    // The yaw of 90 lays local z along +X. At x 0.38 the disc clears the boom, whose side is at
    // 0.275.
    out.tailRotor = &rotor(root, "Tail Rotor", {0.38f, 2.95f, -7.5f}, {0, 90, 0}, 2.0f, 0.2f);
    return out;
}

}  // namespace ob::game
