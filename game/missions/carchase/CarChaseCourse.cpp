/*
 * Builds the chase's night road as one closed spline and returns what is measured along it: two
 * driving lines, the start and finish, and the zombies' points. Scenery is mostly placed by a
 * distance along that spline, turned into a position and heading, then shifted sideways with
 * flatRight. The drawn road follows the plain centre line, while drivingLine swings around the
 * wrecks, both working from kWrecks. One seeded Dice runs through the buildings, the trees and the
 * story's zombies in turn, which makes their order part of the layout.
 */
#include "game/missions/carchase/CarChaseCourse.h"

#include <algorithm>
#include <cmath>

#include "game/missions/base/MissionScene.h"
#include "game/missions/nightcity/CityBlocks.h"
#include "game/stage/SceneLook.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

namespace {

using citykit::at;
using citykit::Dice;
using citykit::material;
using citykit::solid;

// The loop's centre line, metres, with the speed wanted there (km/h). It leaves
// the city northwards, swings east under the motorway, weaves north through the
// wrecks to the checkpoint (point kGatePoint) and comes back down the west road.
struct RoadPoint {
    float x, z, kmh;
};
constexpr RoadPoint kRoadPoints[] = {
    {0, -45, 35},    {0, 60, 45},     {0, 165, 55},   {22, 255, 45},  {82, 322, 40},
    {165, 352, 50},  {255, 360, 55},  {345, 375, 50}, {405, 428, 35}, {420, 510, 42},
    {408, 600, 42},  {428, 690, 45},  {420, 795, 55}, {390, 900, 45}, {345, 975, 40},
    {270, 1035, 40}, {165, 1050, 50}, {75, 1005, 45}, {-15, 915, 50}, {-60, 795, 55},
    {-75, 645, 55},  {-68, 495, 50},  {-82, 360, 45}, {-75, 225, 45}, {-45, 105, 40},
    {-45, 0, 35},    {-40, -75, 30},  {-15, -95, 30},
};
// An index into kRoadPoints counted from 0, so 14 is the point at x 345, z 975. Adding or removing
// a point before it moves the gate unless this number follows.
constexpr int kGatePoint = 14;
constexpr float kPastGate = 35;        // metres the story's path runs on beyond the gate
constexpr float kPathSpacing = 6;      // metres between the driving line's points
// Distances along the road, here and in kWrecks, count from the first road point. Moving an
// earlier point changes the length before them, so the bridge and the wrecks slide along the road
// with it.
constexpr float kCityEnd = 170;        // metres along the road where the buildings stop
constexpr float kUnderpassAt = 470;    // metres along the road
constexpr float kNavHalfWidth = 10;    // metres each side of the centre zombies walk on
constexpr float kWreckSpeedKmh = 38;   // through the wrecks
constexpr float kWeaveHalfSpan = 20;   // metres before and after a wreck the line swings
constexpr float kWeaveOffset = 2.4f;   // metres the line swings away from a wreck
// Together with kWeaveOffset this sets the room to pass. The wreck at 820 m lies almost crosswise
// and reaches to about 0.6 m from the centre; the line swings 2.4 m to the other side, which
// leaves about 3 m between the line and the wreck.
constexpr float kWreckLateral = 2.9f;  // metres from the centre to a wreck's middle

// Wrecks left on the road: where along it, and which lane (+1 right, −1 left).
struct WreckSite {
    float along;
    float side;
    citykit::CarKind kind;
    float yaw;  // degrees from the road's heading
};
// Neighbours are at least 60 m apart. Swings reach 20 m each way and are added up, so wrecks on
// opposite sides less than 40 m apart would cancel part of each other's swing.
constexpr WreckSite kWrecks[] = {
    {300, 1, citykit::CarKind::burnt, 20},   {395, -1, citykit::CarKind::van, -35},
    {640, 1, citykit::CarKind::burnt, 70},   {700, -1, citykit::CarKind::taxi, 15},
    {760, 1, citykit::CarKind::police, -25}, {820, -1, citykit::CarKind::burnt, 100},
    {930, 1, citykit::CarKind::sedan, 30},   {1120, -1, citykit::CarKind::burnt, -60},
    {1700, 1, citykit::CarKind::van, 40},    {2100, -1, citykit::CarKind::burnt, 10},
};

constexpr Vec4 kAsphalt{0.045f, 0.047f, 0.052f, 1};
constexpr Vec4 kShoulder{0.09f, 0.085f, 0.08f, 1};
constexpr Vec4 kLine{0.75f, 0.7f, 0.55f, 1};
constexpr Vec4 kField{0.035f, 0.045f, 0.03f, 1};
constexpr Vec4 kConcrete{0.32f, 0.32f, 0.33f, 1};
constexpr Vec3 kSodium{1.0f, 0.6f, 0.26f};

// Heading +Z gives +X, so a positive shift goes to the right of travel. `along` needs a horizontal
// part, as a zero vector cannot be normalised.
Vec3 flatRight(Vec3 along) {
    return glm::normalize(Vec3{along.z, 0, -along.x});
}

// Yaw 0 faces +Z and 90 faces +X, which is why x comes before z in the arctangent.
float headingOf(Vec3 along) {
    return glm::degrees(std::atan2(along.x, along.z));
}

// The swing of the driving line at `along` metres: away from every wreck near there.
float weaveAt(float along, float loop) {
    float offset = 0;
    for (const WreckSite& w : kWrecks) {
        float d = std::abs(along - w.along);
        // Takes the shorter way round, which may cross the seam where the distance starts again:
        // on a 2800 m loop, 2795 and 5 are 10 m apart, not 2790.
        d = std::min(d, loop - d);
        if (d >= kWeaveHalfSpan) continue;
        // A squared quarter cosine is full beside the wreck and eases to nothing without a kink.
        // For a wreck on the right the offset is -2.4 m beside it, -1.2 m at 10 m and 0 from 20 m
        // on.
        float c = std::cos(d / kWeaveHalfSpan * 1.5707963f);
        offset += -w.side * kWeaveOffset * c * c;
    }
    return offset;
}

// The window reaches 30 m each way, 10 m more than the swing, so the lower speed holds before the
// line begins to bend. The wrecks from 640 to 820 m are 60 m apart, so their windows join into one
// slow stretch from about 610 to 850 m.
bool nearWreck(float along) {
    for (const WreckSite& w : kWrecks)
        if (std::abs(along - w.along) < kWeaveHalfSpan + 10) return true;
    return false;
}

SplinePath drivingLine(const SplinePath& road, float from, float to, bool closed) {
    std::vector<SplinePath::Point> points;
    // Stopping half a spacing short keeps the last step from becoming a sliver. With `to` at 100
    // the points run 0, 6, up to 96, leaving 4 m to the end; the gap is at least 3 m and at most 9
    // m.
    for (float d = from; d < to - 0.5f * kPathSpacing; d += kPathSpacing) {
        Vec3 centre = road.positionAt(d);
        Vec3 side = flatRight(road.directionAt(d)) * weaveAt(d, road.length());
        float kmh = road.speedAt(d);
        // The cap can only lower the speed: 55 km/h becomes 38, while a bend already at 35 keeps
        // it.
        if (nearWreck(d)) kmh = std::min(kmh, kWreckSpeedKmh);
        points.push_back({centre + side, kmh});
    }
    // An open line ends exactly at `to`, on the centre without a swing, so that end has to lie
    // clear of the wrecks. A closed line leaves the point out, as its end is its start.
    if (!closed) points.push_back({road.positionAt(to), road.speedAt(to)});
    return SplinePath(std::move(points), closed, 1.0f);
}

// ---- the road ---------------------------------------------------------------------

void roadSurface(Scene& scene, const SplinePath& road) {
    // Sections are 4.3 m long but laid every 4 m; the overlap helps to cover the wedge that opens
    // on the outer side of a bend.
    static const MeshData slab = mesh::box({2 * kRoadHalfWidth, 0.1f, 4.3f}, kAsphalt);
    static const MeshData shoulder = mesh::box({1.2f, 0.1f, 4.3f}, kShoulder);
    static const MeshData dash = mesh::box({0.15f, 0.02f, 2.2f}, kLine);
    static const MeshData edge = mesh::box({0.12f, 0.02f, 4.3f}, kLine);
    static const MeshData navStrip = mesh::box({2 * kNavHalfWidth, 0.1f, 4.3f});
    std::vector<mesh::Part> parts, nav;
    int k = 0;
    for (float d = 0; d < road.length(); d += 4, ++k) {
        Vec3 p = road.positionAt(d);
        float yaw = headingOf(road.directionAt(d));
        Mat4 frame = at({p.x, 0, p.z}, yaw);
        // Heights are stepped so that surfaces do not flicker against each other: the asphalt's
        // top is at 0.02 m, and the painted lines rise to 0.035 m.
        parts.push_back({&slab, frame * at({0, -0.03f, 0})});
        for (float s : {-1.0f, 1.0f}) {
            parts.push_back({&shoulder, frame * at({s * (kRoadHalfWidth + 0.6f), -0.05f, 0})});
            parts.push_back({&edge, frame * at({s * (kRoadHalfWidth - 0.5f), 0.025f, 0})});
        }
        // One section in three carries a dash, which gives 2.2 m of paint every 12 m.
        if (k % 3 == 0) parts.push_back({&dash, frame * at({0, 0.025f, 0})});
        nav.push_back({&navStrip, frame * at({0, -0.03f, 0})});
    }
    GameObject& o = scene.create("Road");
    o.setTag("Concrete");
    o.setLayer(layers::Environment);
    auto& look = o.addComponent<MeshRenderer>(mesh::share(mesh::merge(parts, "road")),
                                              material("road asphalt", 0.25f));
    look.castShadows = false;
    // The walkable strip is a mesh of its own without a renderer, so it is never drawn. Its half
    // width, kNavHalfWidth, bounds how far from the centre zombies may be placed.
    GameObject& walk = scene.create("Road Navigation", &o);
    walk.addComponent<NavMeshSource>(mesh::share(mesh::merge(nav, "road navigation")));
}

void ground(Scene& scene) {
    constexpr Vec3 kCentre{170, 0, 480};
    constexpr float kSize = 1600;
    GameObject& o = scene.create("Fields");
    o.setTag("Dirt");
    o.setLayer(layers::Environment);
    o.transform().setPosition({kCentre.x, 0, kCentre.z});
    auto& box = o.addComponent<BoxCollider>();
    // One metre thick and centred half a metre down, the box has its top at height 0. It also
    // bears what stands on the road, whose own mesh gets no collider here. It spans x -630 to 970
    // and z -320 to 1280, well beyond the loop's points.
    box.setSize({kSize, 1, kSize});
    box.setCenter({0, -0.5f, 0});
    auto& look = o.addComponent<MeshRenderer>(mesh::share(mesh::plane({kSize, kSize}, kField, 8)),
                                              material("night fields", 0));
    look.castShadows = false;
}

// ---- along the road -----------------------------------------------------------------

void lamp(Scene& scene, GameObject& all, Vec3 p, float yaw) {
    // These are made on the first call and shared by each later lamp, so another lamp adds objects
    // but no new mesh or material.
    static const SharedMesh post = mesh::share(citykit::lampPost());
    static const SharedMesh postCaster = mesh::share(citykit::lampPostCaster());
    static const SharedMesh head = mesh::share(citykit::lampHead());
    static const SharedMaterial steel = material("lamp steel", 0.6f);
    static const SharedMaterial bulb = material("sodium bulb", 0, true);
    GameObject& o = scene.create("Street Lamp", &all);
    o.setTag("Metal");
    o.setLayer(layers::Environment);
    o.transform().setPosition(p);
    o.transform().setEulerAngles({0, yaw, 0});
    o.addComponent<MeshRenderer>(post, steel).setShadowMesh(postCaster);
    auto& pole = o.addComponent<BoxCollider>();
    pole.setSize({0.3f, 6, 0.3f});
    pole.setCenter({0, 3, 0});
    GameObject& h = scene.create("Lamp Head", &o);
    h.transform().setLocalPosition(citykit::kLampHeadOffset);
    h.addComponent<MeshRenderer>(head, bulb).castShadows = false;
    GameObject& glow = scene.create("Lamp Light", &h);
    glow.transform().setLocalPosition({0, -0.5f, 0});
    auto& light = glow.addComponent<Light>();
    light.type = Light::Type::point;
    light.color = kSodium;
    light.intensity = 2.2f;
    light.range = 18;
}

void lamps(Scene& scene, const SplinePath& road) {
    GameObject& all = scene.create("Street Lamps");
    int k = 0;
    // Ten metres stay free at both ends of the loop, so the last lamp and the first keep at least
    // 20 m between them across the seam.
    for (float d = 10; d < road.length() - 10; ++k) {
        float s = k % 2 ? 1.0f : -1.0f;
        Vec3 along = road.directionAt(d);
        // The lamp stands beyond the road's edge and is turned to the centre line: on the right of
        // a road heading +Z it is at +X and gets a yaw of -90.
        Vec3 p = road.positionAt(d) + flatRight(along) * (s * (kRoadHalfWidth + 1.5f));
        // The arm reaches back over the road.
        lamp(scene, all, {p.x, 0, p.z}, headingOf(flatRight(along) * -s));
        // The step depends on where the current lamp stands, so the lamps come at 10, 40 and on to
        // 160, then 190, and only after that every 75 m.
        d += d < kCityEnd ? 30.0f : 75.0f;
    }
}

void city(Scene& scene, const SplinePath& road, Dice& dice) {
    std::vector<citykit::Building> block;
    std::vector<Vec4> palette = citykit::wallPalette();
    for (float side : {-1.0f, 1.0f})
        for (float d = 0; d < kCityEnd;) {
            float width = dice.range(12.0f, 20.0f);
            float depth = dice.range(12.0f, 18.0f);
            // The city thins out towards its edge: buildings that begin in the first 102 m are 14
            // to 34 m high, later ones 6 to 12 m.
            float height = d < kCityEnd * 0.6f ? dice.range(14.0f, 34.0f) : dice.range(6.0f, 12.0f);
            Vec3 along = road.directionAt(d + width / 2);
            Vec3 c = road.positionAt(d + width / 2) +
                     flatRight(along) * (side * (kRoadHalfWidth + 5 + depth / 2));
            citykit::Building b;
            b.footprintCentre = {c.x, 0, c.z};
            b.size = {width - 1, height, depth};
            // The index stays inside the palette because a whole-number range leaves out its upper
            // bound.
            b.wall =
                palette[static_cast<std::size_t>(dice.range(0, static_cast<int>(palette.size())))];
            block.push_back(b);
            d += width;
        }
    citykit::placeBlock(scene, "City Edge", block, dice);
}

// Dark conifers in the fields, kept off the road, merged into one mesh per stretch.
void trees(Scene& scene, const SplinePath& road, Dice& dice) {
    static const MeshData crown = mesh::cone(2.2f, 7, {0.03f, 0.07f, 0.04f, 1}, 7);
    static const MeshData trunk = mesh::cylinder(0.25f, 2, {0.09f, 0.06f, 0.04f, 1}, 5);
    GameObject& all = scene.create("Trees");
    std::vector<mesh::Part> parts;
    // Merges the trees gathered so far into one object and empties the list for the next stretch.
    // The guard keeps the last call from making an empty object when nothing is left over.
    auto flush = [&] {
        if (parts.empty()) return;
        GameObject& o = scene.create("Tree Stand", &all);
        o.addComponent<MeshRenderer>(mesh::share(mesh::merge(parts, "trees")), material("pine", 0));
        parts.clear();
    };
    for (float d = kCityEnd; d < road.length(); d += 9) {
        for (float side : {-1.0f, 1.0f}) {
            if (dice.chance(0.35f)) continue;
            Vec3 along = road.directionAt(d);
            float out = kRoadHalfWidth + dice.range(9.0f, 70.0f);
            Vec3 p = road.positionAt(d) + flatRight(along) * (side * out);
            // Not on another stretch of the loop.
            float nearest = road.nearestDistance(p);
            // A tree starts at least 9 m beyond its own road edge, so this 8 m limit is aimed at
            // trees thrown far enough to land beside another part of the loop, for example across
            // a bend.
            if (road.lateralOffset(p, nearest) < kRoadHalfWidth + 8) continue;
            float scale = dice.range(0.7f, 1.5f);
            // The heights are scaled along with the meshes, so trunk and crown keep their fit: at
            // scale 1.5 the crown's origin rises from 5.2 to 7.8 m.
            parts.push_back({&trunk, at({p.x, 1 * scale, p.z}, 0, Vec3{scale})});
            parts.push_back(
                {&crown, at({p.x, 5.2f * scale, p.z}, dice.range(0.0f, 90.0f), Vec3{scale})});
        }
        // Each tree adds two parts, so a stand is closed at a little over 300 trees.
        if (parts.size() > 600) flush();
    }
    flush();
}

void wrecks(Scene& scene, const SplinePath& road) {
    GameObject& all = scene.create("Wrecks");
    static const SharedMaterial paint = material("wreck paint", 0.4f);
    for (const WreckSite& w : kWrecks) {
        if (w.along >= road.length()) continue;
        Vec3 along = road.directionAt(w.along);
        Vec3 c = road.positionAt(w.along) + flatRight(along) * (w.side * kWreckLateral);
        float yaw = headingOf(along) + w.yaw;
        // The solid box is 1.5 m high and centred at 0.75 m to rest on the ground. The body hangs
        // 0.75 m lower as a child, which brings the car mesh's origin back to road level.
        GameObject& o =
            solid(scene, "Wreck", {c.x, 0.75f, c.z}, {1.9f, 1.5f, 4.4f}, yaw, "Metal", &all);
        GameObject& look = scene.create("Wreck Body", &o);
        look.transform().setLocalPosition({0, -0.75f, 0});
        Vec4 tint = w.kind == citykit::CarKind::burnt ? Vec4{0.2f, 0.18f, 0.16f, 1}
                                                      : Vec4{0.35f, 0.33f, 0.3f, 1};
        look.addComponent<MeshRenderer>(mesh::share(citykit::car(w.kind, tint)), paint)
            .setShadowMesh(mesh::share(citykit::carCaster(w.kind)));
    }
}

// A motorway bridge across the road: the road runs under its deck between two
// rows of pillars.
void underpass(Scene& scene, const SplinePath& road) {
    GameObject& all = scene.create("Underpass");
    Vec3 along = road.directionAt(kUnderpassAt);
    Vec3 c = road.positionAt(kUnderpassAt);
    float yaw = headingOf(along);
    Vec3 right = flatRight(along);
    static const SharedMaterial concrete = material("bridge concrete", 0.05f);
    auto piece = [&](const char* name, Vec3 centre, Vec3 size) {
        GameObject& o = solid(scene, name, centre, size, yaw, "Concrete", &all, centre.y < 3);
        o.addComponent<MeshRenderer>(mesh::share(mesh::box(size, kConcrete, 0.05f)), concrete);
    };
    // After the turn by yaw, a piece's x runs across the road and its z along it. The deck's
    // underside is at 6.5 m, exactly the height of the pillars, and the parapets stand on its top
    // at 7.9 m.
    piece("Bridge Deck", {c.x, 7.2f, c.z}, {90, 1.4f, 16});
    for (float s : {-1.0f, 1.0f}) {
        piece("Parapet", c + Vec3{0, 8.4f, 0} + along * (s * 7.6f), {90, 1, 0.4f});
        for (float a : {-5.0f, 5.0f}) {
            Vec3 p = c + right * (s * (kRoadHalfWidth + 3)) + along * a;
            piece("Pillar", {p.x, 3.25f, p.z}, {1.3f, 6.5f, 1.3f});
        }
        // Embankments where the motorway comes down to the fields.
        Vec3 bank = c + right * (s * 56);
        piece("Embankment", {bank.x, 3.5f, bank.z}, {30, 7, 18});
    }
    GameObject& glow = scene.create("Underpass Light", &all);
    // At 6.2 m the light hangs 0.3 m below the deck, so it is not buried in the concrete.
    glow.transform().setPosition(c + Vec3{0, 6.2f, 0});
    auto& light = glow.addComponent<Light>();
    light.type = Light::Type::point;
    light.color = {0.75f, 0.85f, 1.0f};
    light.intensity = 1.6f;
    light.range = 20;
}

// The checkpoint: guard huts, sandbags and a floodlit gantry over the road.
void checkpoint(Scene& scene, Vec3 c, Vec3 along) {
    GameObject& all = scene.create("Checkpoint");
    float yaw = headingOf(along);
    Vec3 right = flatRight(along);
    static const SharedMaterial paint = material("checkpoint paint", 0.2f);
    static const SharedMaterial lamp = material("floodlight", 0, true);
    auto piece = [&](const char* name, Vec3 centre, Vec3 size, Vec4 colour) {
        GameObject& o = solid(scene, name, centre, size, yaw, "Metal", &all, centre.y < 3);
        o.addComponent<MeshRenderer>(mesh::share(mesh::box(size, colour, 0.03f)), paint);
    };
    constexpr Vec4 kOlive{0.2f, 0.24f, 0.15f, 1};
    for (float s : {-1.0f, 1.0f}) {
        Vec3 hut = c + right * (s * (kRoadHalfWidth + 3.5f));
        piece("Guard Hut", {hut.x, 1.4f, hut.z}, {3, 2.8f, 3}, kOlive);
        Vec3 post = c + right * (s * (kRoadHalfWidth + 0.8f));
        piece("Gantry Post", {post.x, 3.2f, post.z}, {0.5f, 6.4f, 0.5f}, {0.6f, 0.6f, 0.58f, 1});
        Vec3 bags = c + right * (s * (kRoadHalfWidth + 4)) + along * 6.0f;
        GameObject& sand = scene.create("Sandbags", &all);
        sand.transform().setPosition({bags.x, 0, bags.z});
        sand.transform().setEulerAngles({0, yaw + 90, 0});
        sand.addComponent<MeshRenderer>(mesh::share(citykit::sandbagWall(6)), paint)
            .setShadowMesh(mesh::share(citykit::sandbagWallCaster(6)));
        // The barrier arm, raised: the gate is open for the car.
        Vec3 arm = c + right * (s * (kRoadHalfWidth - 1.5f)) + Vec3{0, 3.2f, 0};
        GameObject& bar = scene.create("Barrier Arm", &all);
        bar.transform().setPosition(arm);
        // The turn is mirrored by side and lays the 4.5 m bar almost level, with its lowest end
        // still about 2.7 m up. It has a mesh but no collider, so it cannot stop the car.
        bar.transform().setEulerAngles({0, yaw, 80 * s});
        bar.addComponent<MeshRenderer>(
            mesh::share(mesh::box({0.15f, 4.5f, 0.15f}, {0.85f, 0.15f, 0.1f, 1})), paint);
    }
    // The beam reaches 1.1 m past the road on each side, just covering the posts, and its
    // underside at 6.35 m sinks 5 cm into them. The floodlights below touch that underside.
    piece("Gantry", c + Vec3{0, 6.6f, 0}, {2 * kRoadHalfWidth + 2.2f, 0.5f, 0.6f},
          {0.6f, 0.6f, 0.58f, 1});
    for (float s : {-0.6f, 0.0f, 0.6f}) {
        GameObject& o = scene.create("Floodlight", &all);
        o.transform().setPosition(c + right * (s * kRoadHalfWidth) + Vec3{0, 6.2f, 0});
        o.addComponent<MeshRenderer>(mesh::share(mesh::box({0.8f, 0.3f, 0.4f}, {2, 2, 1.8f, 1})),
                                     lamp)
            .castShadows = false;
        auto& light = o.addComponent<Light>();
        light.type = Light::Type::point;
        light.color = {1, 0.95f, 0.85f};
        light.intensity = 3;
        light.range = 26;
    }
}

}  // namespace

void carChaseLighting(Scene& scene) {
    // With exponential-squared fog of this density about 70% of a surface's own colour is left at
    // 50 m, 24% at 100 m and almost nothing at 200 m, so distant parts of the loop fade out.
    addSkyLight(scene, {.name = "Moonlight",
                        .euler = {40, -30, 0},
                        .color = {0.45f, 0.55f, 0.9f},
                        .intensity = 0.28f,
                        .ambient = {0.03f, 0.04f, 0.07f},
                        .fogColor = {0.025f, 0.035f, 0.06f},
                        .fogDensity = 0.012f});
}

CarChaseCourse buildCarChaseCourse(Scene& scene) {
    std::vector<SplinePath::Point> centre;
    for (const RoadPoint& p : kRoadPoints) centre.push_back({{p.x, 0, p.z}, p.kmh});
    SplinePath road(centre, true, 1.0f);
    // The city, the trees and the story's zombies draw from this in that order. A draw added,
    // removed or moved in one of them changes what follows, while the lamps, wrecks, bridge and
    // checkpoint take none.
    Dice dice(4242);  // the same road every night

    CarChaseCourse course;
    const RoadPoint& gate = kRoadPoints[kGatePoint];
    // The gate is known as a point, so its distance along the road is looked up on the spline; it
    // follows by itself when the road is reshaped.
    course.storyLength = road.nearestDistance({gate.x, 0, gate.z});
    // The line runs kPastGate beyond the finish, so there is still road ahead when the car crosses
    // it.
    course.storyPath = drivingLine(road, 0, course.storyLength + kPastGate, false);
    course.survivalPath = drivingLine(road, 0, road.length(), true);
    course.start = road.positionAt(0);
    course.startHeading = road.directionAt(0);
    course.finish = road.positionAt(course.storyLength);
    course.finishHeading = road.directionAt(course.storyLength);

    ground(scene);
    roadSurface(scene, road);
    city(scene, road, dice);
    lamps(scene, road);
    trees(scene, road, dice);
    wrecks(scene, road);
    underpass(scene, road);
    checkpoint(scene, course.finish, course.finishHeading);

    // The story's zombies wait in twos and threes beside the road and on it.
    for (float d = 110; d < course.storyLength - 25; d += dice.range(24.0f, 34.0f)) {
        int group = dice.range(1, 4);
        Vec3 along = road.directionAt(d);
        for (int i = 0; i < group; ++i) {
            float side = dice.chance(0.5f) ? 1.0f : -1.0f;
            // Staying 1 to 9 m from the centre keeps a zombie a metre inside the edge of the
            // walkable strip. The shift along the road is at most 4 m, so groups 24 m apart do not
            // mix.
            float out = dice.range(1.0f, kNavHalfWidth - 1);
            Vec3 p = road.positionAt(d + dice.range(-4.0f, 4.0f)) + flatRight(along) * (side * out);
            course.storyZombies.push_back({p.x, 0, p.z});
        }
    }
    for (float d = 60; d < road.length(); d += 45) {
        // Sides alternate by the whole part of d / 45: 60 gives 1, right; 105 gives 2, left; 150
        // gives 3, right. Starting at 60 keeps the quotient a third above a whole number, so
        // rounding cannot flip a side.
        float side = static_cast<int>(d / 45) % 2 ? 1.0f : -1.0f;
        Vec3 p = road.positionAt(d) + flatRight(road.directionAt(d)) * (side * 7);
        course.survivalPoints.push_back({p.x, 0, p.z});
    }
    return course;
}

}  // namespace ob::game
