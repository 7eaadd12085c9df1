#include "game/missions/nightcity/NightCityKit.h"

#include <algorithm>
#include <array>
#include <deque>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"

namespace ob::game::citykit {

namespace {

constexpr Vec4 kDarkGlass{0.035f, 0.045f, 0.07f, 1};
constexpr Vec4 kConcrete{0.42f, 0.42f, 0.4f, 1};
constexpr Vec4 kRubber{0.06f, 0.06f, 0.06f, 1};
constexpr Vec4 kWood{0.42f, 0.28f, 0.15f, 1};
constexpr Vec4 kSteel{0.3f, 0.32f, 0.35f, 1};
constexpr Vec4 kWhite{0.85f, 0.85f, 0.82f, 1};
constexpr Vec4 kRed{0.6f, 0.08f, 0.06f, 1};
constexpr Vec4 kSand{0.55f, 0.47f, 0.32f, 1};

constexpr float kFloorHeight = 3.2f;  // metres per storey
constexpr float kShopHeight = 4.2f;   // the ground floor is taller
constexpr float kWindowSpacing = 3.0f;
constexpr float kLitShare = 0.32f;  // windows with someone still home

Mat4 atTilted(Vec3 position, Vec3 eulerDegrees) {
    return glm::translate(Mat4{1}, position) * glm::mat4_cast(fromEuler(eulerDegrees));
}

// Parts collected for one merge; the deque keeps each part's mesh where it is.
class Assembly {
  public:
    void add(MeshData m, const Mat4& transform = Mat4{1}, Vec4 tint = Vec4{1}) {
        owned_.push_back(std::move(m));
        parts_.push_back({&owned_.back(), transform, tint});
    }
    void addShared(const MeshData& m, const Mat4& transform, Vec4 tint = Vec4{1}) {
        parts_.push_back({&m, transform, tint});
    }
    bool empty() const { return parts_.empty(); }
    MeshData build(std::string name) const { return mesh::merge(parts_, std::move(name)); }
    // The parts of several assemblies in one mesh, in the order given.
    static MeshData build(std::string name, std::initializer_list<const Assembly*> inOrder) {
        std::vector<mesh::Part> parts;
        for (const Assembly* a : inOrder)
            parts.insert(parts.end(), a->parts_.begin(), a->parts_.end());
        return mesh::merge(parts, std::move(name));
    }

  private:
    std::deque<MeshData> owned_;
    std::vector<mesh::Part> parts_;
};

Vec4 scaled(Vec4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Vec4 litWindowColour(Dice& dice) {
    // Mostly warm lamps behind curtains, now and then the cold flicker of a screen.
    // Drawn unlit under the night's +1 EV grade, so these are half the glow seen.
    if (dice.chance(0.12f)) return {0.25f, 0.36f, 0.5f, 1};
    float warm = dice.range(0.0f, 1.0f);
    return {0.55f, 0.33f + 0.1f * warm, 0.12f + 0.1f * warm, 1};
}

Vec4 signColour(Dice& dice) {
    const Vec4 signs[] = {{0.05f, 0.5f, 0.32f, 1},
                          {0.55f, 0.1f, 0.08f, 1},
                          {0.5f, 0.4f, 0.0f, 1},
                          {0.14f, 0.3f, 0.55f, 1}};
    return signs[dice.range(0, 4)];
}

// A `size` rectangle of the unit pane, centred at `centre` on a facade that faces
// local -Z, a hair proud of the wall.
Mat4 onFacade(const Mat4& facade, Vec3 centre, Vec2 size) {
    return facade * glm::translate(Mat4{1}, centre + Vec3{0, 0, -0.03f}) *
           glm::mat4_cast(fromEuler(-90, 0, 0)) * glm::scale(Mat4{1}, {size.x, 1, size.y});
}

// Metres the walls' boxes are chamfered by along their edges.
constexpr float kWallBevel = 0.08f;
// Metres a point may stray out of a solid by rounding and still count as in it.
constexpr float kTouching = 0.005f;

// Whether `p` lies within the box of `size` centred at `centre` whose edges are
// chamfered by `bevel` metres; a face's own plane counts as within.
bool withinBox(Vec3 p, Vec3 centre, Vec3 size, float bevel) {
    const Vec3 away = glm::abs(p - centre);
    const Vec3 half = size / 2.0f;
    float intoBevels = 0;  // metres past the flat faces' extents, over all three axes
    for (int axis = 0; axis < 3; ++axis) {
        if (away[axis] > half[axis] + kTouching) return false;
        intoBevels += std::max(0.0f, away[axis] - (half[axis] - bevel));
    }
    return intoBevels <= bevel + kTouching;
}

// Decides, for one building, which of its windows and walls could ever be seen.
class Visibility {
  public:
    Visibility(const Sight& sight, const Building& self) : sight_(sight), self_(self) {}

    // A facade (facing local -Z from its origin on the wall) faces at least one
    // point of the cameras' ground.
    bool facadeSeen(const Mat4& facade) const {
        if (!sight_.bounded) return true;
        const Vec3 out = Vec3(facade * Vec4{0, 0, -1, 0});
        const Vec3 wall = Vec3(facade * Vec4{0, 0, 0, 1});
        for (float x : {sight_.groundLo.x, sight_.groundHi.x})
            for (float z : {sight_.groundLo.y, sight_.groundHi.y})
                if (glm::dot(Vec3{x, wall.y, z} - wall, out) > 0) return true;
        return false;
    }

    // Whether every one of `points` (world metres) lies within one other
    // building's walls, boxes chamfered by `bevel`: a convex solid, so all that
    // lies between them does too.
    bool insideNeighbour(std::initializer_list<Vec3> points, float bevel) const {
        if (!sight_.walls) return false;
        for (const Building& b : *sight_.walls) {
            if (isSelf(b)) continue;
            const Vec3 centre = b.footprintCentre + Vec3{0, b.size.y / 2, 0};
            if (std::all_of(points.begin(), points.end(),
                            [&](Vec3 p) { return withinBox(p, centre, b.size, bevel); }))
                return true;
        }
        return false;
    }

    // The roofs' heights (metres) of the other buildings that touch this one.
    std::vector<float> neighbourRoofs() const {
        std::vector<float> out;
        if (!sight_.walls) return out;
        for (const Building& b : *sight_.walls) {
            if (isSelf(b) || b.size.y >= self_.size.y) continue;
            const Vec3 gap =
                glm::abs(b.footprintCentre - self_.footprintCentre) - (b.size + self_.size) / 2.0f;
            if (gap.x <= kTouching && gap.z <= kTouching) out.push_back(b.size.y);
        }
        return out;
    }

    // A unit pane placed by `m` is not wholly inside a neighbouring building.
    bool paneSeen(const Mat4& m) const {
        auto corner = [&](float x, float z) { return Vec3(m * Vec4{x, 0, z, 1}); };
        return !insideNeighbour(
            {corner(-0.5f, -0.5f), corner(-0.5f, 0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f)},
            kWallBevel);
    }

  private:
    bool isSelf(const Building& b) const {
        return b.footprintCentre == self_.footprintCentre && b.size == self_.size;
    }
    const Sight& sight_;
    const Building& self_;
};

// One corner of a facet with everything it carries.
struct Corner {
    Vec3 position{0}, normal{0};
    Vec4 colour{1};
    Vec2 uv{0};
};

Corner between(const Corner& a, const Corner& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.normal, b.normal, t),
            glm::mix(a.colour, b.colour, t), glm::mix(a.uv, b.uv, t)};
}

// Cuts facets by the level plane at `height` (metres in the facets' space),
// keeping their winding: a facet across it becomes one piece on each side.
std::vector<std::array<Corner, 3>> cutAt(const std::vector<std::array<Corner, 3>>& facets,
                                         float height) {
    std::vector<std::array<Corner, 3>> out;
    for (const auto& f : facets) {
        float d[3];
        for (int k = 0; k < 3; ++k) d[k] = f[k].position.y - height;
        const bool above[3] = {d[0] > kTouching, d[1] > kTouching, d[2] > kTouching};
        const bool below[3] = {d[0] < -kTouching, d[1] < -kTouching, d[2] < -kTouching};
        const bool crosses =
            (above[0] || above[1] || above[2]) && (below[0] || below[1] || below[2]);
        if (!crosses) {
            out.push_back(f);
            continue;
        }
        // Turn the facet (keeping its winding) so its first corner is alone on its side.
        int alone = 0;
        for (int k = 0; k < 3; ++k) {
            const int n1 = (k + 1) % 3, n2 = (k + 2) % 3;
            if ((d[k] > 0) != (d[n1] > 0) && (d[k] > 0) != (d[n2] > 0)) alone = k;
        }
        const Corner& a = f[alone];
        const Corner& b = f[(alone + 1) % 3];
        const Corner& c = f[(alone + 2) % 3];
        const float da = d[alone], db = d[(alone + 1) % 3], dc = d[(alone + 2) % 3];
        const Corner ab = between(a, b, da / (da - db));
        const Corner ac = between(a, c, da / (da - dc));
        out.push_back({a, ab, ac});
        out.push_back({ab, b, c});
        out.push_back({ab, c, ac});
    }
    return out;
}

// `m` (to be placed by `place`, a move and a turn about +Y) without what lies
// within a neighbour whose walls are chamfered by `bevel`: a wall two
// buildings share is inside both, and nobody sees it from either side. Facets
// are first cut at the neighbours' roofs, so the part of a wall below a lower
// neighbour's roof goes and the part above stays.
MeshData withoutSharedWalls(const MeshData& m, const Mat4& place, const Visibility& visibility,
                            float bevel) {
    std::vector<std::array<Corner, 3>> facets;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        std::array<Corner, 3>& f = facets.emplace_back();
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t i = m.indices[t + static_cast<std::size_t>(k)];
            f[k].position = m.positions[i];
            if (!m.normals.empty()) f[k].normal = m.normals[i];
            if (!m.colors.empty()) f[k].colour = m.colors[i];
            if (!m.uvs.empty()) f[k].uv = m.uvs[i];
        }
    }
    const float lift = place[3][1];  // the mesh's own height above the ground
    // Where a lower neighbour's chamfered roof edge begins, its solid begins.
    for (float roof : visibility.neighbourRoofs()) facets = cutAt(facets, roof - bevel - lift);
    MeshData out;
    out.name = m.name;
    for (const auto& f : facets) {
        auto world = [&](int k) { return Vec3(place * Vec4(f[k].position, 1)); };
        if (visibility.insideNeighbour({world(0), world(1), world(2)}, bevel)) continue;
        for (const Corner& c : f) {
            out.indices.push_back(static_cast<std::uint32_t>(out.positions.size()));
            out.positions.push_back(c.position);
            if (!m.normals.empty()) out.normals.push_back(c.normal);
            if (!m.colors.empty()) out.colors.push_back(c.colour);
            if (!m.uvs.empty()) out.uvs.push_back(c.uv);
        }
    }
    return out;
}

// One facade's windows: `width` metres along the local X axis, facing local -Z.
// Windows nobody can see take their dice and are left out.
void facadeWindows(Assembly& glass, Assembly& lit, const MeshData& pane, const Mat4& facade,
                   float width, float height, Dice& dice, const Visibility& visibility) {
    const bool facadeSeen = visibility.facadeSeen(facade);
    auto place = [&](Assembly& into, const Mat4& m, Vec4 colour) {
        if (facadeSeen && visibility.paneSeen(m)) into.addShared(pane, m, colour);
    };
    int columns = std::max(1, static_cast<int>(width / kWindowSpacing));
    float step = width / columns;
    for (float y = kShopHeight + 0.9f; y + 1.2f < height - 0.6f; y += kFloorHeight) {
        // Whole floors go dark together sometimes: the power is failing block by block.
        bool floorDark = dice.chance(0.25f);
        for (int c = 0; c < columns; ++c) {
            float x = -width / 2 + step * (c + 0.5f);
            Mat4 m = onFacade(facade, {x, y, 0}, {1.3f, 1.7f});
            if (!floorDark && dice.chance(kLitShare))
                place(lit, m, litWindowColour(dice));
            else
                place(glass, m, kDarkGlass);
        }
    }
    // The shop front: a dark glass band, and over some of them a glowing sign.
    place(glass, onFacade(facade, {0, 1.6f, 0}, {width * 0.7f, 2.0f}), kDarkGlass);
    if (dice.chance(0.45f))
        place(lit,
              onFacade(facade, {dice.range(-width / 4, width / 4), 3.5f, -0.03f},
                       {dice.range(1.5f, 3.0f), 0.6f}),
              signColour(dice));
}

// The ledge and the units on a roof are plain boxes. From the street a ledge is
// seen from below, 8 m up or more, and the units behind it hardly ever; from the
// helicopter a 5 cm chamfer on them is a few pixels at most. Chamfered, each box
// had 44 triangles instead of 12, and the night city has about a hundred of them
// in view.
void roofClutter(Assembly& solids, const Building& b, Dice& dice) {
    Vec3 top = b.footprintCentre + Vec3{0, b.size.y, 0};
    // A ledge round the roof.
    solids.add(mesh::box({b.size.x + 0.5f, 0.45f, b.size.z + 0.5f}, scaled(b.wall, 0.8f)),
               at(top + Vec3{0, 0.2f, 0}));
    if (dice.chance(0.5f)) {
        Vec3 tank = top + Vec3{dice.range(-b.size.x / 4, b.size.x / 4), 1.6f,
                               dice.range(-b.size.z / 4, b.size.z / 4)};
        solids.add(mesh::cylinder(1.1f, 2.2f, kWood, 10), at(tank));
        solids.add(mesh::cone(1.25f, 0.7f, kSteel, 10), at(tank + Vec3{0, 1.45f, 0}));
    }
    int units = dice.range(1, 4);
    for (int i = 0; i < units; ++i)
        solids.add(mesh::box({1.4f, 0.9f, 1.0f}, kSteel),
                   at(top + Vec3{dice.range(-b.size.x / 3, b.size.x / 3), 0.45f,
                                 dice.range(-b.size.z / 3, b.size.z / 3)},
                      dice.range(0.0f, 90.0f)));
}

}  // namespace

Mat4 at(Vec3 position, float yawDegrees, Vec3 scale) {
    Mat4 m = glm::translate(Mat4{1}, position);
    m = m * glm::mat4_cast(angleAxis(yawDegrees, axis::up));
    return glm::scale(m, scale);
}

std::vector<Vec4> wallPalette() {
    return {{0.36f, 0.2f, 0.16f, 1}, {0.46f, 0.27f, 0.2f, 1}, {0.4f, 0.4f, 0.38f, 1},
            {0.3f, 0.31f, 0.33f, 1}, {0.5f, 0.46f, 0.38f, 1}, {0.24f, 0.25f, 0.28f, 1},
            {0.42f, 0.34f, 0.28f, 1}};
}

BlockMeshes buildings(const std::vector<Building>& block, Dice& dice, const Sight& sight) {
    // The walls' boxes go last in the mesh: the glass, plinths and roof clutter
    // in front of them are drawn first, so the wall behind each window fails the
    // depth test instead of being shaded and then covered.
    Assembly glass, solids, shells, lit, blocks;
    const MeshData pane = mesh::plane({1, 1});  // two triangles a window
    for (const Building& b : block) {
        const Vec3 base = b.footprintCentre;
        const Mat4 middle = at(base + Vec3{0, b.size.y / 2, 0});
        const Visibility visibility(sight, b);
        shells.add(withoutSharedWalls(mesh::box(b.size, b.wall, kWallBevel), middle, visibility,
                                      kWallBevel),
                   middle);
        // A darker plinth along the shop floor.
        MeshData plinth = mesh::box({b.size.x + 0.2f, 0.9f, b.size.z + 0.2f}, scaled(b.wall, 0.6f));
        blocks.add(plinth, at(base + Vec3{0, 0.45f, 0}));
        solids.add(std::move(plinth), at(base + Vec3{0, 0.45f, 0}));
        // From afar: the plinth, the walls and the roof's ledge as plain boxes.
        blocks.add(withoutSharedWalls(mesh::box(b.size, b.wall), middle, visibility, 0), middle);
        blocks.add(mesh::box({b.size.x + 0.5f, 0.45f, b.size.z + 0.5f}, scaled(b.wall, 0.8f)),
                   at(base + Vec3{0, b.size.y + 0.2f, 0}));
        // Four facades, each as if facing -Z from its own side of the building.
        struct Side {
            float yaw, width, offset;
        } sides[] = {{0, b.size.x, b.size.z / 2},
                     {180, b.size.x, b.size.z / 2},
                     {90, b.size.z, b.size.x / 2},
                     {-90, b.size.z, b.size.x / 2}};
        for (const Side& s : sides) {
            Mat4 facade = at(base, s.yaw) * at({0, 0, -s.offset});
            facadeWindows(glass, lit, pane, facade, s.width - 1.0f, b.size.y, dice, visibility);
        }
        roofClutter(solids, b, dice);
    }
    // The buildings stand on the ground at y = 0: their undersides are never seen
    // and, as shadow casters, would fill a layer of depth over every footprint.
    return {mesh::withoutUnderside(Assembly::build("city walls", {&glass, &solids, &shells})),
            lit.build("lit windows"), mesh::withoutUnderside(blocks.build("city blocks"))};
}

namespace {

float carLength(CarKind kind) {
    return kind == CarKind::hatchback ? 3.8f : kind == CarKind::van ? 4.8f : 4.4f;
}

// The cabin on top of a car's body: its size and where it stands (metres).
struct Cabin {
    Vec3 size;
    Vec3 centre;
};

Cabin cabinOf(CarKind kind) {
    const float length = carLength(kind);
    if (kind == CarKind::van) return {{1.76f, 1.2f, length * 0.72f}, {0, 1.5f, -length * 0.12f}};
    const float cabin = kind == CarKind::hatchback ? length * 0.6f : length * 0.5f;
    const float back = kind == CarKind::hatchback ? -length * 0.1f : -length * 0.05f;
    return {{1.62f, 0.62f, cabin}, {0, 1.25f, back}};
}

// The body under the cabin, metres; its length is the kind's.
constexpr float kCarBodyWidth = 1.8f, kCarBodyHeight = 0.7f;
constexpr float kCarBodyMiddle = 0.6f;  // above the ground

// How a car is built: its look near (chamfered, ten-sided wheels), its look from
// afar (plain boxes, six-sided wheels) or its shadow caster (the outline alone).
enum class CarFinish { near, afar, caster };

// The cabin and what stands on its roof; the caster has no windscreen set into
// the van's front.
void addCabin(Assembly& a, CarKind kind, Vec4 body, Vec4 glass, CarFinish finish) {
    const Cabin cabin = cabinOf(kind);
    const bool chamfered = finish == CarFinish::near;
    if (kind == CarKind::van) {
        a.add(mesh::box(cabin.size, body, chamfered ? 0.08f : 0), at(cabin.centre));
        if (finish != CarFinish::caster)
            a.add(mesh::box({1.6f, 0.55f, 0.1f}, glass),
                  at({0, 1.6f, carLength(kind) * 0.24f + 0.02f}, 0));
    } else {
        a.add(mesh::box(cabin.size, glass, chamfered ? 0.12f : 0), at(cabin.centre));
        a.add(mesh::box({1.5f, 0.08f, cabin.size.z * 0.85f}, body),
              at(cabin.centre + Vec3{0, 0.33f, 0}));
    }
    if (kind == CarKind::taxi)
        a.add(mesh::box({0.7f, 0.22f, 0.3f}, {1.0f, 0.85f, 0.2f, 1}), at({0, 1.72f, -0.1f}));
    if (kind == CarKind::police) {
        a.add(mesh::box({0.45f, 0.18f, 0.3f}, {0.1f, 0.25f, 1.0f, 1}), at({-0.3f, 1.7f, -0.1f}));
        a.add(mesh::box({0.45f, 0.18f, 0.3f}, {1.0f, 0.1f, 0.1f, 1}), at({0.3f, 1.7f, -0.1f}));
    }
}

// The body, the cabin, the wheels and the lights, near or from afar.
MeshData carLook(CarKind kind, Vec4 paint, CarFinish finish) {
    Assembly a;
    bool burnt = kind == CarKind::burnt;
    Vec4 body = burnt ? Vec4{0.09f, 0.08f, 0.07f, 1} : paint;
    Vec4 glass = burnt ? Vec4{0.03f, 0.03f, 0.03f, 1} : Vec4{0.05f, 0.07f, 0.1f, 1};
    float length = carLength(kind);
    const bool near = finish == CarFinish::near;
    a.add(mesh::box({kCarBodyWidth, kCarBodyHeight, length}, body, near ? 0.1f : 0),
          at({0, kCarBodyMiddle, 0}));
    addCabin(a, kind, body, glass, finish);
    const MeshData wheel = mesh::cylinder(0.36f, 0.26f, kRubber, near ? 10 : 6);
    for (float x : {-0.85f, 0.85f})
        for (float z : {-length * 0.32f, length * 0.32f})
            a.addShared(wheel, atTilted({x, 0.36f, z}, {0, 0, 90}));
    if (!burnt) {
        for (float x : {-0.6f, 0.6f}) {
            a.add(mesh::box({0.35f, 0.15f, 0.05f}, {1.0f, 0.95f, 0.75f, 1}),
                  at({x, 0.7f, length / 2}));
            a.add(mesh::box({0.3f, 0.15f, 0.05f}, {0.7f, 0.05f, 0.04f, 1}),
                  at({x, 0.75f, -length / 2}));
        }
    }
    return a.build(near ? "car" : "car from afar");
}

}  // namespace

MeshData car(CarKind kind, Vec4 paint) {
    return carLook(kind, paint, CarFinish::near);
}

MeshData carFromAfar(CarKind kind, Vec4 paint) {
    return carLook(kind, paint, CarFinish::afar);
}

MeshData carCaster(CarKind kind) {
    Assembly a;
    const float top = kCarBodyMiddle + kCarBodyHeight / 2;
    a.add(mesh::box({kCarBodyWidth, top, carLength(kind)}), at({0, top / 2, 0}));
    addCabin(a, kind, Vec4{1}, Vec4{1}, CarFinish::caster);
    return mesh::withoutUnderside(a.build("car caster"));
}

MeshData bus() {
    Assembly a;
    const Vec4 paint{0.55f, 0.16f, 0.12f, 1};
    a.add(mesh::box({2.5f, 2.6f, 11.0f}, paint, 0.15f), at({0, 1.75f, 0}));
    a.add(mesh::box({2.54f, 0.9f, 10.2f}, kDarkGlass), at({0, 2.2f, -0.2f}));
    a.add(mesh::box({2.52f, 0.25f, 11.02f}, kWhite), at({0, 1.35f, 0}));
    const MeshData wheel = mesh::cylinder(0.5f, 0.35f, kRubber, 10);
    for (float x : {-1.1f, 1.1f})
        for (float z : {-3.8f, 3.6f}) a.addShared(wheel, atTilted({x, 0.5f, z}, {0, 0, 90}));
    return a.build("bus");
}

namespace {

// The barrier's foot and wall; `plain` (from afar, and the caster): no chamfers.
void addBarrierBody(Assembly& a, bool plain) {
    a.add(mesh::box({0.8f, 0.3f, 3.0f}, kConcrete, plain ? 0 : 0.04f), at({0, 0.15f, 0}));
    a.add(mesh::box({0.4f, 0.55f, 3.0f}, kConcrete, plain ? 0 : 0.06f), at({0, 0.57f, 0}));
}

// The barrier with its reflective stripe, which catches the lamps.
MeshData barrierModel(bool plain) {
    Assembly a;
    addBarrierBody(a, plain);
    a.add(mesh::box({0.42f, 0.1f, 2.4f}, {0.9f, 0.5f, 0.1f, 1}), at({0, 0.7f, 0}));
    return plain ? mesh::withoutUnderside(a.build("barrier from afar")) : a.build("barrier");
}

}  // namespace

MeshData jerseyBarrier() {
    return barrierModel(false);
}

MeshData jerseyBarrierFromAfar() {
    return barrierModel(true);
}

MeshData jerseyBarrierCaster() {
    Assembly a;
    addBarrierBody(a, true);
    return mesh::withoutUnderside(a.build("barrier caster"));
}

MeshData sawhorse() {
    Assembly a;
    for (float z : {-0.8f, 0.8f}) {
        a.add(mesh::box({0.08f, 1.1f, 0.08f}, kWood), atTilted({0.25f, 0.5f, z}, {0, 0, 14}));
        a.add(mesh::box({0.08f, 1.1f, 0.08f}, kWood), atTilted({-0.25f, 0.5f, z}, {0, 0, -14}));
    }
    for (int i = 0; i < 6; ++i)
        a.add(mesh::box({0.06f, 0.3f, 0.33f}, i % 2 ? kWhite : kRed),
              at({0.05f, 1.0f, -0.83f + 0.33f * i}));
    return a.build("sawhorse");
}

namespace {

// Three staggered rows of `bag` (0.44 m thick, 0.9 m long, lying along Z).
MeshData stackedBags(const MeshData& bag, float length, const char* name) {
    Assembly a;
    int perRow = std::max(1, static_cast<int>(length / 0.85f));
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < perRow - (row % 2); ++i) {
            float z = -length / 2 + 0.42f + 0.85f * i + 0.42f * (row % 2);
            a.addShared(bag, atTilted({0, 0.22f + 0.36f * row, z}, {90, 0, 0}),
                        scaled(Vec4{1}, 0.85f + 0.05f * ((i + row) % 3)));
        }
    return a.build(name);
}

}  // namespace

MeshData sandbagWall(float length) {
    return stackedBags(mesh::capsule(0.22f, 0.9f, kSand, 6, 1), length, "sandbags");
}

MeshData sandbagWallCaster(float length) {
    return mesh::withoutUnderside(
        stackedBags(mesh::box({0.44f, 0.9f, 0.44f}), length, "sandbags caster"));
}

namespace {

// The post's foot and pole (round, or square for the caster) and its arm.
void addLampPost(Assembly& a, bool plain) {
    auto round = [&](float radius, float height, float middle) {
        a.add(plain ? mesh::box({2 * radius, height, 2 * radius}, kSteel)
                    : mesh::cylinder(radius, height, kSteel, 8),
              at({0, middle, 0}));
    };
    round(0.18f, 0.5f, 0.25f);
    round(0.09f, 5.8f, 2.9f);
    a.add(mesh::box({0.08f, 0.08f, 1.5f}, kSteel), at({0, 5.8f, 0.7f}));
}

}  // namespace

MeshData lampPost() {
    Assembly a;
    addLampPost(a, false);
    return a.build("lamp post");
}

MeshData lampPostCaster() {
    Assembly a;
    addLampPost(a, true);
    return mesh::withoutUnderside(a.build("lamp post caster"));
}

// A plain box: the head glows in one colour, unlit, so a chamfer would show
// nothing but its corners.
MeshData lampHead() {
    Assembly a;
    a.add(mesh::box({0.42f, 0.12f, 0.7f}, {0.6f, 0.45f, 0.25f, 1}), at({0, 0, 0}));
    return a.build("lamp head");
}

MeshData dumpster() {
    Assembly a;
    a.add(mesh::box({1.8f, 1.2f, 1.1f}, {0.14f, 0.3f, 0.18f, 1}, 0.05f), at({0, 0.6f, 0}));
    a.add(mesh::box({1.85f, 0.08f, 1.15f}, {0.1f, 0.2f, 0.12f, 1}),
          atTilted({0, 1.25f, -0.05f}, {-8, 0, 0}));
    return a.build("dumpster");
}

MeshData hydrant() {
    Assembly a;
    a.add(mesh::cylinder(0.14f, 0.7f, {0.7f, 0.12f, 0.08f, 1}, 8), at({0, 0.35f, 0}));
    a.add(mesh::sphere(0.15f, {0.7f, 0.12f, 0.08f, 1}, 8, 4), at({0, 0.72f, 0}));
    return a.build("hydrant");
}

}  // namespace ob::game::citykit
