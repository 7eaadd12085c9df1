#include "game/missions/nightcity/NightCityStreets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/missions/base/MissionScene.h"
#include "game/missions/nightcity/CityBlocks.h"
#include "game/missions/nightcity/NightCityKit.h"
#include "game/stage/SceneLook.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

namespace {

using citykit::at;
using citykit::Building;
using citykit::CarKind;
using citykit::Dice;
using citykit::material;
using citykit::placeBlock;
using citykit::showFromAfar;
using citykit::solid;

// Street centre lines along both axes (metres), their half widths.
constexpr std::array<float, 3> kStreets{-40, 0, 40};
constexpr float kRoadHalf = 3.5f;     // kerb to kerb 7 m
constexpr float kStreetHalf = 6;      // with a 2.5 m pavement each side
constexpr float kKerb = 0.15f;        // pavement height
constexpr float kBackdropDepth = 16;  // the ring of tall buildings beyond the edge
// The blocks between the streets, as spans along one axis.
struct Span {
    float lo, hi;
    float centre() const { return (lo + hi) / 2; }
    float size() const { return hi - lo; }
};
constexpr std::array<Span, 4> kSpans{{{-70, -46}, {-34, -6}, {6, 34}, {46, 70}}};
constexpr float kAlleyHalf = 2.5f;
constexpr float kAlleyBack = 6;  // depth of the building that closes each alley

constexpr Vec4 kAsphalt{0.05f, 0.053f, 0.06f, 1};
constexpr Vec4 kPavement{0.2f, 0.2f, 0.21f, 1};
constexpr Vec4 kLine{0.75f, 0.62f, 0.2f, 1};
constexpr Vec4 kZebra{0.55f, 0.55f, 0.55f, 1};
constexpr Vec4 kPuddle{0.02f, 0.025f, 0.04f, 1};
constexpr Vec3 kSodium{1.0f, 0.6f, 0.26f};
// Metres beyond which street pieces are drawn plain: there a barrier's 4 to 6 cm
// chamfers and a car's 10 to 12 cm ones are under 1.5 pixels at 720 lines, a
// lamp post's round pole under 4 pixels wide, and the night's fog has taken a
// third of their contrast or more.
constexpr float kPropDetailUpTo = 30;
constexpr float kCarDetailUpTo = 50;

bool nearCrossing(float along) {
    for (float c : kStreets)
        if (std::abs(along - c) < kStreetHalf + 1) return true;
    return false;
}

// ---- ground ----

void pavements(std::vector<MeshData>& keep, std::vector<mesh::Part>& parts) {
    for (const Span& sx : kSpans)
        for (const Span& sz : kSpans) {
            keep.push_back(mesh::box({sx.size() + 5, kKerb, sz.size() + 5}, kPavement, 0.03f));
            parts.push_back({nullptr, at({sx.centre(), kKerb / 2, sz.centre()}), Vec4{1}});
        }
}

// Paint on the asphalt: flat, a hair above it (its sides would be a centimetre
// tall, and no one sees those).
void markings(std::vector<MeshData>& keep, std::vector<mesh::Part>& parts) {
    keep.push_back(mesh::plane({0.15f, 3}, kLine));
    std::size_t dash = keep.size() - 1;
    keep.push_back(mesh::plane({0.5f, 3}, kZebra));
    std::size_t stripe = keep.size() - 1;
    for (float c : kStreets)
        for (float t = -kNightCityEdge + 3; t < kNightCityEdge - 3; t += 6) {
            if (nearCrossing(t)) continue;
            parts.push_back({&keep[dash], at({c, 0.01f, t}), Vec4{1}});
            parts.push_back({&keep[dash], at({t, 0.01f, c}, 90), Vec4{1}});
        }
    // Zebra crossings on every side of every crossing.
    for (float cx : kStreets)
        for (float cz : kStreets)
            for (int side = 0; side < 4; ++side) {
                float yaw = 90.0f * side;
                Mat4 frame = at({cx, 0.011f, cz}, yaw);
                for (float x = -kRoadHalf + 0.6f; x < kRoadHalf; x += 1.1f)
                    parts.push_back({&keep[stripe], frame * at({x, 0, kStreetHalf + 2}), Vec4{1}});
            }
}

void ground(Scene& scene, Dice& dice) {
    std::vector<MeshData> keep;
    keep.reserve(64);
    std::vector<mesh::Part> parts;
    float extent = 2 * (kNightCityEdge + kBackdropDepth + 4);
    keep.push_back(mesh::box({extent, 0.4f, extent}, kAsphalt));
    parts.push_back({nullptr, at({0, -0.2f, 0}), Vec4{1}});
    pavements(keep, parts);
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i].mesh = &keep[i];
    std::size_t solidParts = parts.size();
    MeshData walkable = mesh::merge(parts, "street navigation");
    markings(keep, parts);

    GameObject& streets = scene.create("Streets");
    streets.setTag("Concrete");
    streets.setLayer(layers::Environment);
    // Markings and pavements before the asphalt under them, so the asphalt there
    // fails the depth test rather than being shaded and then covered.
    const std::vector<mesh::Part> topFirst(parts.rbegin(), parts.rend());
    auto& look = streets.addComponent<MeshRenderer>(mesh::share(mesh::merge(topFirst, "streets")),
                                                    material("wet asphalt", 0.35f));
    look.castShadows = false;
    streets.addComponent<BoxCollider>().setSize({extent, 0.4f, extent});
    streets.getComponent<BoxCollider>()->setCenter({0, -0.2f, 0});
    for (std::size_t i = 1; i < solidParts; ++i) {
        const Span& sx = kSpans[(i - 1) / kSpans.size()];
        const Span& sz = kSpans[(i - 1) % kSpans.size()];
        GameObject& kerb = scene.create("Pavement", &streets);
        kerb.setTag("Concrete");
        kerb.setLayer(layers::Environment);
        kerb.transform().setPosition({sx.centre(), kKerb / 2, sz.centre()});
        kerb.addComponent<BoxCollider>().setSize({sx.size() + 5, kKerb, sz.size() + 5});
    }
    GameObject& nav = scene.create("Street Navigation", &streets);
    nav.addComponent<NavMeshSource>(mesh::share(std::move(walkable)));

    // Rain puddles: near-black mirrors that catch the lamps, a hair above the asphalt.
    MeshData disc = mesh::disc(1, kPuddle, 12);
    std::vector<mesh::Part> puddles;
    for (int i = 0; i < 70; ++i) {
        float c = kStreets[dice.range(0, 3)];
        float along = dice.range(-kNightCityEdge + 4, kNightCityEdge - 4);
        float across = dice.range(-kRoadHalf + 0.8f, kRoadHalf - 0.8f);
        Vec3 p =
            dice.chance(0.5f) ? Vec3{c + across, 0.013f, along} : Vec3{along, 0.013f, c + across};
        puddles.push_back(
            {&disc,
             at(p, dice.range(0.0f, 180.0f), {dice.range(0.6f, 2.2f), 1, dice.range(0.5f, 1.4f)}),
             Vec4{1}});
    }
    GameObject& wet = scene.create("Puddles", &streets);
    auto& shine = wet.addComponent<MeshRenderer>(mesh::share(mesh::merge(puddles, "puddles")),
                                                 material("puddle", 0.95f));
    shine.castShadows = false;
}

// ---- blocks ----

std::vector<Building> splitRow(Dice& dice, float x0, float x1, float z0, float z1, float minH,
                               float maxH, const std::vector<Vec4>& palette) {
    std::vector<Building> out;
    float x = x0;
    while (x1 - x > 0.5f) {
        float w = std::min(x1 - x, dice.range(9.0f, 15.0f));
        if (x1 - x - w < 6) w = x1 - x;  // no slivers
        out.push_back({{x + w / 2, 0, (z0 + z1) / 2},
                       {w, dice.range(minH, maxH), z1 - z0},
                       palette[dice.range(0, static_cast<int>(palette.size()))]});
        x += w;
    }
    return out;
}

// Buildings along X of the rectangle [x0, x1] x [z0, z1]; along Z when `alongZ`.
std::vector<Building> row(Dice& dice, float x0, float x1, float z0, float z1, float minH,
                          float maxH, const std::vector<Vec4>& palette, bool alongZ = false) {
    if (!alongZ) return splitRow(dice, x0, x1, z0, z1, minH, maxH, palette);
    std::vector<Building> out = splitRow(dice, z0, z1, x0, x1, minH, maxH, palette);
    for (Building& b : out) {
        b.footprintCentre = {b.footprintCentre.z, 0, b.footprintCentre.x};
        b.size = {b.size.z, b.size.y, b.size.x};
    }
    return out;
}

// An inner block: two rows of buildings with an alley between them, open toward
// the centre street and closed at the far end.
std::vector<Building> innerBlock(Dice& dice, const Span& sx, const Span& sz,
                                 const std::vector<Vec4>& palette) {
    float cz = sz.centre();
    bool east = sx.centre() > 0;
    float back0 = east ? sx.hi - kAlleyBack : sx.lo;
    float back1 = east ? sx.hi : sx.lo + kAlleyBack;
    std::vector<Building> out = row(dice, sx.lo, sx.hi, cz + kAlleyHalf, sz.hi, 10, 26, palette);
    std::vector<Building> south = row(dice, sx.lo, sx.hi, sz.lo, cz - kAlleyHalf, 10, 26, palette);
    out.insert(out.end(), south.begin(), south.end());
    out.push_back({{(back0 + back1) / 2, 0, cz}, {back1 - back0, 8, 2 * kAlleyHalf}, palette[2]});
    return out;
}

void blocks(Scene& scene, Dice& dice) {
    const std::vector<Vec4> palette = citykit::wallPalette();
    // Every camera (the player's, the boss's cutscene) stays over the streets
    // inside the edge: the skyline's far sides are never seen.
    citykit::Sight sight;
    sight.bounded = true;
    sight.groundLo = Vec2{-kNightCityEdge};
    sight.groundHi = Vec2{kNightCityEdge};
    // Beyond 75 m the night's fog leaves less than a fifth of a surface's own
    // colour, not enough to tell dark glass, chamfers or roof clutter from the
    // wall around them; and from the street no roof is seen.
    sight.detailUpTo = 75;
    int n = 0;
    for (std::size_t i = 0; i < kSpans.size(); ++i)
        for (std::size_t j = 0; j < kSpans.size(); ++j) {
            const Span& sx = kSpans[i];
            const Span& sz = kSpans[j];
            bool inner = (i == 1 || i == 2) && (j == 1 || j == 2);
            std::vector<Building> block = inner ? innerBlock(dice, sx, sz, palette)
                                                : row(dice, sx.lo, sx.hi, sz.lo, sz.hi, 16, 34,
                                                      palette, sx.size() < sz.size());
            std::string name = "Block " + std::to_string(++n);
            placeBlock(scene, name.c_str(), block, dice, sight);
        }
    // The skyline beyond the edge closes every street end.
    float e = kNightCityEdge + 2, d = kBackdropDepth, far = e + d;
    std::vector<Building> backdrop = row(dice, -far, far, e, far, 26, 48, palette);
    std::vector<Building> south = row(dice, -far, far, -far, -e, 26, 48, palette);
    std::vector<Building> eastRow = row(dice, e, far, -e, e, 26, 48, palette, true);
    std::vector<Building> westRow = row(dice, -far, -e, -e, e, 26, 48, palette, true);
    for (auto* part : {&south, &eastRow, &westRow})
        backdrop.insert(backdrop.end(), part->begin(), part->end());
    placeBlock(scene, "Skyline", backdrop, dice, sight);
}

// ---- street furniture ----

void lamps(Scene& scene) {
    static const SharedMesh post = mesh::share(citykit::lampPost());
    static const SharedMesh postCaster = mesh::share(citykit::lampPostCaster());
    static const SharedMesh head = mesh::share(citykit::lampHead());
    static const SharedMaterial steel = material("lamp steel", 0.6f);
    static const SharedMaterial bulb = material("sodium bulb", 0, true);
    GameObject& all = scene.create("Street Lamps");
    int n = 0;
    auto lamp = [&](Vec3 p, float yaw) {
        GameObject& o = scene.create("Street Lamp", &all);
        o.setTag("Metal");
        o.setLayer(layers::Environment);
        o.transform().setPosition(p);
        o.transform().setEulerAngles({0, yaw, 0});
        auto& look = o.addComponent<MeshRenderer>(post, steel);
        look.setShadowMesh(postCaster);
        showFromAfar(scene, o, look, postCaster, kPropDetailUpTo);
        o.addComponent<BoxCollider>().setSize({0.3f, 6, 0.3f});
        o.getComponent<BoxCollider>()->setCenter({0, 3, 0});
        GameObject& h = scene.create("Lamp Head", &o);
        h.transform().setLocalPosition(citykit::kLampHeadOffset);
        auto& r = h.addComponent<MeshRenderer>(head, bulb);
        r.castShadows = false;
        GameObject& glow = scene.create("Lamp Light", &h);
        glow.transform().setLocalPosition({0, -0.5f, 0});
        auto& light = glow.addComponent<Light>();
        light.type = Light::Type::point;
        light.color = kSodium;
        light.intensity = 2.0f;
        light.range = 16;
        ++n;
    };
    constexpr float kSide = kStreetHalf - 0.8f;
    // The checkpoint's crossing is lit from all four corners.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            lamp({sx * kSide, kKerb, sz * kSide}, glm::degrees(std::atan2(-sx, -sz)));
    for (float c : kStreets) {
        int k = 0;
        for (float t = -kNightCityEdge + 8; t < kNightCityEdge - 4; t += 17, ++k) {
            if (nearCrossing(t)) continue;
            float s = k % 2 ? 1.0f : -1.0f;
            // Along Z streets the arm points back over the road (toward -s on X) ...
            lamp({c + s * kSide, kKerb, t}, s > 0 ? -90.0f : 90.0f);
            // ... and along X streets toward -s on Z.
            lamp({t, kKerb, c - s * kSide}, s > 0 ? 0.0f : 180.0f);
        }
    }
}

struct CarPlacement {
    CarKind kind;
    Vec4 paint;
    Vec3 at;
    float yaw;
};

void cars(Scene& scene) {
    const Vec4 red{0.5f, 0.08f, 0.07f, 1}, blue{0.12f, 0.2f, 0.35f, 1}, white{0.7f, 0.7f, 0.68f, 1},
        grey{0.3f, 0.31f, 0.33f, 1}, green{0.12f, 0.26f, 0.18f, 1}, yellow{0.8f, 0.62f, 0.08f, 1};
    const CarPlacement placements[] = {
        // The checkpoint at the crossing.
        {CarKind::police, white, {-3.2f, 0, 9.5f}, 62},
        {CarKind::van, white, {4.0f, 0, -11.5f}, -18},
        // Parked along the kerbs of the centre streets.
        {CarKind::sedan, red, {2.4f, 0, 19}, 0},
        {CarKind::hatchback, blue, {-2.4f, 0, -22}, 180},
        {CarKind::taxi, yellow, {17, 0, 2.4f}, 90},
        {CarKind::sedan, grey, {-24, 0, -2.4f}, -90},
        {CarKind::burnt, grey, {-10, 0, 1.2f}, 70},
        // Wrecks on the ring.
        {CarKind::sedan, green, {38.5f, 0, 36}, 35},
        {CarKind::taxi, yellow, {42, 0, 40.5f}, 110},
        {CarKind::burnt, grey, {-40, 0, -38}, -20},
        {CarKind::van, grey, {-22, 0, 42.4f}, 90},
        {CarKind::hatchback, red, {24, 0, -37.6f}, -90},
        {CarKind::sedan, blue, {-42.4f, 0, 16}, 0},
        {CarKind::police, white, {41, 0, -18}, 200},
        {CarKind::sedan, white, {2.4f, 0, 55}, 0},
        {CarKind::hatchback, green, {-58, 0, 2.4f}, 90},
        {CarKind::burnt, grey, {56, 0, -1}, 250},
        {CarKind::taxi, yellow, {-2.4f, 0, -52}, 180},
    };
    static const SharedMaterial paintShine = material("car paint", 0.45f);
    // Each car is drawn on its own, so those out of view and out of the shadow
    // box cost nothing; cars of one kind and paint share a mesh and one draw.
    GameObject& all = scene.create("Cars");
    struct Looks {
        const CarPlacement* first;  // of this kind and paint
        SharedMesh near, afar;
    };
    std::vector<Looks> bodies;
    std::vector<std::pair<CarKind, SharedMesh>> casters;
    for (const CarPlacement& p : placements) {
        GameObject& car =
            solid(scene, "Car", p.at + Vec3{0, 0.85f, 0}, {1.9f, 1.7f, 4.6f}, p.yaw, "Metal", &all);
        auto same = std::find_if(bodies.begin(), bodies.end(), [&](const Looks& b) {
            return b.first->kind == p.kind && b.first->paint == p.paint;
        });
        if (same == bodies.end())
            same =
                bodies.insert(bodies.end(), {&p, mesh::share(citykit::car(p.kind, p.paint)),
                                             mesh::share(citykit::carFromAfar(p.kind, p.paint))});
        GameObject& body = scene.create("Body", &car);
        body.setLayer(layers::Environment);
        body.transform().setLocalPosition({0, -0.85f, 0});
        auto caster = std::find_if(casters.begin(), casters.end(),
                                   [&](const auto& c) { return c.first == p.kind; });
        if (caster == casters.end())
            caster =
                casters.insert(casters.end(), {p.kind, mesh::share(citykit::carCaster(p.kind))});
        auto& look = body.addComponent<MeshRenderer>(same->near, paintShine);
        look.setShadowMesh(caster->second);
        showFromAfar(scene, body, look, same->afar, kCarDetailUpTo);
    }
}

// A jersey barrier's look on `o`, casting its shadow from its plain outline.
void barrierLook(Scene& scene, GameObject& o) {
    static const SharedMesh barrier = mesh::share(citykit::jerseyBarrier());
    static const SharedMesh afar = mesh::share(citykit::jerseyBarrierFromAfar());
    static const SharedMesh caster = mesh::share(citykit::jerseyBarrierCaster());
    auto& look = o.addComponent<MeshRenderer>(barrier);
    look.setShadowMesh(caster);
    showFromAfar(scene, o, look, afar, kPropDetailUpTo);
}

void streetEnds(Scene& scene) {
    static const SharedMesh busMesh = mesh::share(citykit::bus());
    GameObject& all = scene.create("Street Ends");
    // Every street ends in a wall of barriers before the skyline; the centre ones in a bus.
    for (float c : kStreets)
        for (float end : {-kNightCityEdge + 3, kNightCityEdge - 3}) {
            for (bool alongZ : {true, false}) {
                Vec3 p = alongZ ? Vec3{c, 0, end} : Vec3{end, 0, c};
                float yaw = alongZ ? 90.0f : 0.0f;
                if (c == 0) {
                    GameObject& b = solid(scene, "Bus", p + Vec3{0, 1.75f, 0}, {2.5f, 3.5f, 11},
                                          yaw + 4, "Metal", &all);
                    GameObject& look = scene.create("Body", &b);
                    look.transform().setLocalPosition({0, -1.75f, 0});
                    look.addComponent<MeshRenderer>(busMesh);
                    continue;
                }
                GameObject& wall = solid(scene, "Barrier Wall", p + Vec3{0, 0.45f, 0},
                                         {0.8f, 0.9f, 12}, yaw, "Concrete", &all);
                for (float z : {-4.5f, -1.5f, 1.5f, 4.5f}) {
                    GameObject& piece = scene.create("Barrier", &wall);
                    piece.transform().setLocalPosition({0, -0.45f, z});
                    barrierLook(scene, piece);
                }
            }
        }
}

void checkpoint(Scene& scene) {
    static const SharedMesh horse = mesh::share(citykit::sawhorse());
    GameObject& all = scene.create("Checkpoint");
    const struct {
        Vec3 at;
        float yaw;
    } barriers[] = {{{-4.6f, 0, 4}, 12},
                    {{4.8f, 0, 3.2f}, -8},
                    {{-4.2f, 0, -4.6f}, 170},
                    {{5.2f, 0, -3.4f}, 100}};
    for (const auto& b : barriers) {
        GameObject& o = solid(scene, "Barrier", b.at + Vec3{0, 0.45f, 0}, {0.8f, 0.9f, 3}, b.yaw,
                              "Concrete", &all);
        GameObject& look = scene.create("Body", &o);
        look.transform().setLocalPosition({0, -0.45f, 0});
        barrierLook(scene, look);
    }
    GameObject& bags =
        solid(scene, "Sandbags", {-1.5f, 0.5f, 12.5f}, {0.5f, 1.0f, 4}, 90, "Dirt", &all);
    scene.create("Body", &bags)
        .addComponent<MeshRenderer>(mesh::share(citykit::sandbagWall(4)))
        .setShadowMesh(mesh::share(citykit::sandbagWallCaster(4)));
    bags.findChild("Body")->transform().setLocalPosition({0, -0.5f, 0});
    for (Vec3 p : {Vec3{6.5f, 0, 8}, Vec3{-7, 0, -9}, Vec3{8, 0, -6}}) {
        GameObject& o = scene.create("Sawhorse", &all);
        o.transform().setPosition(p + Vec3{0, kKerb, 0});
        o.transform().setEulerAngles({0, 90, 0});
        o.addComponent<MeshRenderer>(horse);
    }
}

void clutter(Scene& scene, Dice& dice) {
    static const SharedMesh bin = mesh::share(citykit::dumpster());
    static const SharedMesh plug = mesh::share(citykit::hydrant());
    GameObject& all = scene.create("Street Clutter");
    // Dumpsters in the alleys, hydrants on the pavements.
    for (float sx : {-20.0f, 20.0f})
        for (float sz : {-20.0f, 20.0f}) {
            float x = sx + (sx > 0 ? 6.0f : -6.0f);
            Vec3 p{x, kKerb + 0.6f, sz + (dice.chance(0.5f) ? 1.5f : -1.5f)};
            GameObject& o = solid(scene, "Dumpster", p, {1.8f, 1.2f, 1.1f},
                                  dice.range(-10.0f, 10.0f), "Metal", &all);
            GameObject& look = scene.create("Body", &o);
            look.transform().setLocalPosition({0, -0.6f, 0});
            look.addComponent<MeshRenderer>(bin);
        }
    for (float c : kStreets)
        for (float t : {-27.0f, 13.0f, 57.0f}) {
            GameObject& o = scene.create("Hydrant", &all);
            o.transform().setPosition({c + kStreetHalf - 0.6f, kKerb, t});
            o.addComponent<MeshRenderer>(plug);
        }
}

// ---- spawn areas and locked obstacles ----

// A barricade across a street with a gap in the middle for the locked obstacle:
// sandbags and barriers either side, for good (the zombies path round them).
void barricadeSides(Scene& scene, const char* name, Vec3 at, float yaw, float width) {
    static const SharedMesh bags = mesh::share(citykit::sandbagWall(4));
    static const SharedMesh bagsCaster = mesh::share(citykit::sandbagWallCaster(4));
    GameObject& root = scene.create(name);
    float side = (width - kNightCityObstacleWidth) / 2;
    for (float s : {-1.0f, 1.0f}) {
        Vec3 offset =
            angleAxis(yaw, axis::up) * Vec3{s * (kNightCityObstacleWidth + side) / 2, 0, 0};
        GameObject& wall = solid(scene, "Sandbags", at + offset + Vec3{0, 0.55f, 0},
                                 {side, 1.1f, 1.0f}, yaw, "Dirt", &root);
        GameObject& look = scene.create("Body", &wall);
        look.transform().setLocalPosition({0, -0.55f, 0});
        look.transform().setLocalEulerAngles({0, 90, 0});
        look.transform().setLocalScale({1, 1, side / 4});
        look.addComponent<MeshRenderer>(bags).setShadowMesh(bagsCaster);
        GameObject& front = scene.create("Barrier", &wall);
        front.transform().setLocalPosition({0, -0.55f, 0.9f});
        front.transform().setLocalEulerAngles({0, 90, 0});
        barrierLook(scene, front);
    }
}

// Steel posts either side of an alley's gate.
void gatePosts(Scene& scene, Vec3 at, float yaw, float width) {
    float side = (width - kNightCityObstacleWidth) / 2;
    for (float s : {-1.0f, 1.0f}) {
        Vec3 offset =
            angleAxis(yaw, axis::up) * Vec3{s * (kNightCityObstacleWidth + side) / 2, 0, 0};
        GameObject& post = solid(scene, "Gate Post", at + offset + Vec3{0, 1.3f, 0},
                                 {side, 2.6f, 0.4f}, yaw, "Metal");
        post.addComponent<MeshRenderer>(
            mesh::share(mesh::box({side, 2.6f, 0.4f}, {0.3f, 0.32f, 0.35f, 1})));
    }
}

std::vector<Vec3> line(Vec3 a, Vec3 b, int count) {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i)
        out.push_back(lerp(a, b, count == 1 ? 0.5f : i / float(count - 1)));
    return out;
}

std::vector<std::vector<Vec3>> spawnAreas() {
    constexpr float y = 0.2f;
    std::vector<std::vector<Vec3>> areas(9);
    // 0: the ends of the centre's four arms, up against the barricades.
    for (float s : {-1.0f, 1.0f}) {
        for (Vec3 p : line({-2.5f, y, s * 28}, {2.5f, y, s * 28}, 3)) areas[0].push_back(p);
        for (Vec3 p : line({s * 28, y, -2.5f}, {s * 28, y, 2.5f}, 3)) areas[0].push_back(p);
        areas[0].push_back({s * 16, y, 0});
        areas[0].push_back({0, y, s * 16});
    }
    // 1..4: the ring streets north, south, east and west, and the streets beyond.
    areas[1] = line({-58, y, 40}, {58, y, 40}, 5);
    areas[1].push_back({0, y, 58});
    areas[2] = line({-58, y, -40}, {58, y, -40}, 5);
    areas[2].push_back({0, y, -58});
    areas[3] = line({40, y, -58}, {40, y, 58}, 5);
    areas[3].push_back({58, y, 0});
    areas[4] = line({-40, y, -58}, {-40, y, 58}, 5);
    areas[4].push_back({-58, y, 0});
    // 5..8: the alleys NE, NW, SE, SW.
    const Vec2 alleys[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i)
        areas[5 + i] = line({alleys[i].x * 12, 0.35f, alleys[i].y * 20},
                            {alleys[i].x * 26, 0.35f, alleys[i].y * 20}, 3);
    return areas;
}

std::vector<NightCityStreets::ObstacleSite> obstacles(Scene& scene) {
    std::vector<NightCityStreets::ObstacleSite> out;
    // The four barricades where the centre's arms meet the ring (areas 1..4),
    // each facing back toward the crossing.
    constexpr float kArm = 33;
    const struct {
        const char* name;
        Vec3 at;
        float yaw;
    } arms[] = {{"Barricade North", {0, 0, kArm}, 180},
                {"Barricade South", {0, 0, -kArm}, 0},
                {"Barricade East", {kArm, 0, 0}, -90},
                {"Barricade West", {-kArm, 0, 0}, 90}};
    for (int i = 0; i < 4; ++i) {
        barricadeSides(scene, arms[i].name, arms[i].at, arms[i].yaw, 2 * kStreetHalf);
        out.push_back({arms[i].at, arms[i].yaw, 1 + i});
    }
    // The gates across the alleys' mouths (areas 5..8), facing the centre street.
    const Vec2 alleys[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        Vec3 at{alleys[i].x * 7.0f, kKerb, alleys[i].y * 20};
        float yaw = alleys[i].x > 0 ? -90.0f : 90.0f;
        gatePosts(scene, at, yaw, 2 * kAlleyHalf);
        out.push_back({at, yaw, 5 + i});
    }
    return out;
}

}  // namespace

void nightCityLighting(Scene& scene) {
    addSkyLight(scene, {.name = "Moonlight",
                        .euler = {52, 35, 0},
                        .color = {0.4f, 0.5f, 0.85f},
                        .intensity = 0.2f,
                        .ambient = {0.022f, 0.03f, 0.058f},
                        .fogColor = {0.03f, 0.045f, 0.075f},
                        .fogDensity = 0.021f});
}

NightCityStreets buildNightCityStreets(Scene& scene) {
    Dice dice(1337);  // the same city every night
    ground(scene, dice);
    blocks(scene, dice);
    lamps(scene);
    cars(scene);
    streetEnds(scene);
    checkpoint(scene);
    clutter(scene, dice);
    NightCityStreets out;
    out.spawnAreas = spawnAreas();
    out.obstacles = obstacles(scene);
    return out;
}

}  // namespace ob::game
