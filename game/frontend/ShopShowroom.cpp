/*
 * Builds the shop's 3D set around one point, kStage, and returns handles to the parts the shop
 * switches on and off. The room and lights are fixed scenery; the guns hang on a turntable and the
 * currency pieces stand at the same spot, so one selection is meant to show at a time. Each gun
 * and currency piece starts inactive. The guns are listed in shopGunNames order, the displays by
 * item number, with the turntable itself as one of them.
 */
#include "game/frontend/ShopShowroom.h"

#include <algorithm>

#include "game/frontend/FrontendSceneParts.h"
#include "game/records/Defaults.h"
#include "game/weapons/GunArsenal.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {
namespace {

using namespace frontend_parts;

constexpr Vec3 kStage{0.15f, 1.2f, 0};  // the turntable's centre, metres; a little right of centre
constexpr Vec4 kGold{1.0f, 0.72f, 0.2f, 1};
constexpr Vec4 kDiamond{0.45f, 0.85f, 1.0f, 1};
// One more than the highest item number, 15, because displays is indexed directly by item.
constexpr int kDisplayCount = 16;
constexpr float kShownLength = 0.65f;  // metres a gun appears on the stand, muzzle to stock
constexpr float kStockLength = 0.25f;  // metres of gun behind the grip, about
constexpr int kGunsDisplay = 6;
constexpr int kAdRemovalDisplay = 15;

// The default emission has w = 0, which leaves the emission colour unset; pass w above 0 to make a
// piece glow.
SharedMaterial shiny(const char* name, Vec4 colour, float metallic, Vec4 emission = {}) {
    auto m = std::make_shared<Material>(name, colour);
    m->setFloat("_Metallic", metallic);
    if (emission.w > 0) m->setColor("_EmissionColor", emission);
    return m;
}

// Position and angles are local to the parent, so a piece moves, turns and hides with it. The mesh
// is taken by value and moved into a shared one.
GameObject& meshPiece(GameObject& parent, const char* name, MeshData mesh, Vec3 at,
                      SharedMaterial material, Vec3 euler = {}) {
    GameObject& o = parent.scene().create(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles(euler);
    o.addComponent<MeshRenderer>(mesh::share(std::move(mesh)), std::move(material));
    return o;
}

void room(Scene& scene) {
    GameObject& root = scene.create("Showroom");
    auto wall = shiny("ShowroomWall", {0.03f, 0.035f, 0.045f, 1}, 0.1f);
    meshPiece(root, "Back Wall", mesh::box({12, 6, 0.2f}), {0, 2, 3.5f}, wall);
    meshPiece(root, "Floor", mesh::box({12, 0.2f, 8}), {0, 0.3f, 1}, wall);
    // A dark plinth under the turntable, its rim lit in the accent amber.
    meshPiece(root, "Plinth", mesh::cylinder(0.45f, 0.5f, {0.06f, 0.06f, 0.07f, 1}, 32),
              {kStage.x, 0.45f, 0.7f}, shiny("Plinth", Vec4{1}, 0.5f));
    meshPiece(root, "Plinth Foot", mesh::cylinder(0.5f, 0.04f, Vec4{1}, 32),
              {kStage.x, 0.22f, 0.7f},
              shiny("Rim", {0.2f, 0.12f, 0, 1}, 0, {0.5f, 0.3f, 0.05f, 1}));
    // Amber strips down the back wall frame the stage.
    for (float x : {-2.2f, 2.5f})
        meshPiece(root, "Wall Strip", mesh::box({0.05f, 4, 0.05f}), {x, 2, 3.35f},
                  shiny("Strip", {0.2f, 0.12f, 0, 1}, 0, {0.5f, 0.3f, 0.04f, 1}));
}

// The key light is set by its angles alone. The two point lights are placed relative to kStage and
// follow if it moves: the warm rim light behind the guns as the camera sees them, the cool fill
// light on the camera's side.
void lights(Scene& scene) {
    GameObject& key = scene.create("Key Light");
    key.transform().setEulerAngles({35, -30, 0});
    Light& k = key.addComponent<Light>();
    k.color = {1, 0.95f, 0.88f};
    k.intensity = 1.1f;
    GameObject& rim = scene.create("Rim Light");
    rim.transform().setPosition(kStage + Vec3{-0.8f, 0.9f, 1.2f});
    Light& r = rim.addComponent<Light>();
    r.type = Light::Type::point;
    r.color = {1, 0.7f, 0.3f};
    r.intensity = 2.5f;
    r.range = 4;
    GameObject& fill = scene.create("Fill Light");
    fill.transform().setPosition(kStage + Vec3{1.0f, 0.3f, -1.0f});
    Light& f = fill.addComponent<Light>();
    f.type = Light::Type::point;
    f.color = {0.5f, 0.65f, 1};
    f.intensity = 1.5f;
    f.range = 4;
}

// The guns on the turntable, each centred on its own length and turned side-on.
void placeGuns(GameObject& turntable, ShopShowroom& out) {
    for (std::size_t g = 0; g < shopGunNames.size(); ++g) {
        GameObject& mount = turntable.scene().create(std::string(shopGunNames[g]), &turntable);
        // The models point along z, so a quarter turn about y shows them from the side.
        mount.transform().setLocalEulerAngles({0, 90, 0});
        ShowroomGun shown = buildShowroomGun(mount, g);
        attachments a;
        // The array positions are fixed by buildShowroomGun; this is where they become named
        // fields, so a change of order there has to be matched here.
        a.holo = shown.attachments[0];
        a.lazer = shown.attachments[1];
        a.silencer = shown.attachments[2];
        a.x4 = shown.attachments[3];
        a.fgrip = shown.attachments[4];
        a.x6 = shown.attachments[5];
        a.ironSight = shown.ironSight;
        a.model = &mount;
        // Every gun about the same size on the stand: a pistol comes closer, a sniper
        // rifle steps back; each turns about its middle.
        const float reach = shown.length + kStockLength;
        mount.transform().setLocalScale(Vec3{std::clamp(kShownLength / reach, 0.6f, 1.8f)});
        // Puts the gun's middle on the mount's origin. With a length of 0.75 it runs from -0.25 to
        // 0.75, so a shift of 0.25 - 0.5 = -0.25 makes it run from -0.5 to 0.5. The shift is in
        // the mount's own space, so the scale leaves it centred.
        if (shown.model)
            shown.model->transform().setLocalPosition({0, 0, kStockLength - reach / 2});
        mount.setActive(false);
        out.guns.push_back(a);
    }
}

// Coins are 0.022 thick and rise by 0.024, leaving a sliver between them. The sideways shift
// repeats every three coins (0, 6, 12 mm) and each turns 17 degrees further, so the pile looks
// hand-stacked. All of them share one material.
GameObject& coinStack(GameObject& parent, Vec3 at, int coins) {
    GameObject& stack = parent.scene().create("Coins", &parent);
    stack.transform().setLocalPosition(at);
    auto metal = shiny("Gold", kGold, 0.8f, {0.4f, 0.25f, 0.02f, 1});
    for (int c = 0; c < coins; ++c)
        meshPiece(stack, "Coin", mesh::cylinder(0.09f, 0.022f, Vec4{1}, 20),
                  {0.006f * static_cast<float>(c % 3), 0.024f * static_cast<float>(c), 0}, metal,
                  {0, static_cast<float>(c) * 17.0f, 0});
    return stack;
}

GameObject& gem(GameObject& parent, Vec3 at, float size) {
    // A low sphere reads as a cut stone: its facets catch the key light.
    return meshPiece(parent, "Diamond", mesh::sphere(size, Vec4{1}, 6, 3), at,
                     shiny("Diamond", kDiamond, 0.6f, {0.1f, 0.35f, 0.6f, 1}), {0, 30, 0});
}

GameObject& display(GameObject& parent, const char* name) {
    GameObject& d = parent.scene().create(name, &parent);
    // A world position, 0.1 m below the turntable's centre; the pieces inside are then placed
    // relative to it.
    d.transform().setPosition(kStage + Vec3{0, -0.1f, 0});
    d.setActive(false);
    return d;
}

void currencyDisplays(Scene& scene, ShopShowroom& out) {
    GameObject& root = scene.create("Displays");
    // Starts with all 16 slots null. Slot 6 is filled later by build(), and 7 to 14 stay null, so
    // code that walks the list must expect nulls.
    out.displays.assign(kDisplayCount, nullptr);
    GameObject& conversion = display(root, "Conversion");
    coinStack(conversion, {-0.18f, -0.2f, 0}, 8);
    gem(conversion, {0.2f, 0.05f, 0}, 0.12f);
    out.displays[0] = &conversion;
    GameObject& goldSmall = display(root, "Gold 10000");
    // Three stacks of 6, 9 and 12 coins, left to right, each 5 cm further back.
    for (int s = 0; s < 3; ++s)
        coinStack(goldSmall, {-0.2f + 0.2f * s, -0.2f, 0.05f * s}, 6 + 3 * s);
    out.displays[1] = &goldSmall;
    GameObject& goldLarge = display(root, "Gold 40000");
    // Six stacks growing from 8 to 18 coins, with every other one set 10 cm back so they don't
    // form a flat row.
    for (int s = 0; s < 6; ++s)
        coinStack(goldLarge, {-0.3f + 0.12f * s, -0.2f, 0.1f * (s % 2)}, 8 + 2 * s);
    out.displays[2] = &goldLarge;
    GameObject& free = display(root, "Free Diamonds");
    gem(free, {0, 0, 0}, 0.16f);
    out.displays[3] = &free;
    GameObject& gemsSmall = display(root, "Diamonds 500");
    for (int s = 0; s < 3; ++s) gem(gemsSmall, {-0.22f + 0.22f * s, -0.05f, 0}, 0.1f);
    out.displays[4] = &gemsSmall;
    GameObject& gemsLarge = display(root, "Diamonds 1000");
    for (int s = 0; s < 6; ++s)
        gem(gemsLarge, {-0.3f + 0.12f * s, -0.1f + 0.12f * (s % 2), 0.08f * (s % 3)}, 0.09f);
    out.displays[5] = &gemsLarge;
    GameObject& adFree = display(root, "Ad Removal");
    // A six-sided disc tipped 90 degrees to face the camera. The bar reaches 4 cm in front of its
    // face and is turned 45 degrees to form a slash.
    meshPiece(adFree, "Badge", mesh::cylinder(0.22f, 0.04f, Vec4{1}, 6), {0, 0, 0},
              shiny("Badge", {0.15f, 0.6f, 0.25f, 1}, 0.5f, {0.05f, 0.4f, 0.1f, 1}), {90, 0, 0});
    meshPiece(adFree, "Bar", mesh::box({0.3f, 0.05f, 0.06f}), {0, 0, -0.03f},
              shiny("BadgeBar", {0.9f, 0.9f, 0.9f, 1}, 0.2f), {0, 0, 45});
    out.displays[kAdRemovalDisplay] = &adFree;
}

}  // namespace

ShopShowroom ShopShowroom::build(Scene& scene) {
    sceneLook(scene, Vec3{0.18f, 0.19f, 0.23f});
    // The camera stands 1.25 m in front of the stage and 0.3 m to its left, so the guns appear
    // right of centre.
    GameObject& camera = createCamera(scene, kStage + Vec3{-0.3f, 0.1f, -1.25f}, {4, 0, 0},
                                      {0.01f, 0.012f, 0.02f, 1});
    camera.getComponent<Camera>()->nearClipPlane = 0.05f;
    camera.getComponent<Camera>()->fieldOfView = 45;
    room(scene);
    lights(scene);
    ShopShowroom out;
    GameObject& turntable = scene.create("Weapon Holder");
    turntable.transform().setPosition(kStage);
    out.turntable = &turntable;
    placeGuns(turntable, out);
    currencyDisplays(scene, out);
    // Has to follow currencyDisplays, whose assign() would wipe the slot. Using the turntable as
    // the display switches all the guns at once.
    out.displays[kGunsDisplay] = &turntable;
    return out;
}

}  // namespace ob::game
