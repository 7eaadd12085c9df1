#pragma once
// The night city's procedural pieces: buildings with rows of windows (some lit),
// street lamps, cars, a bus, barriers and sandbags. Everything is flat-shaded
// vertex colour in metres; pieces stand on y = 0 with their length along +Z.
// Buildings of one block come back as merged meshes (walls, lit windows and the
// plain boxes seen from afar), so a run of buildings costs two draws.
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/core/MeshData.h"

namespace ob::game::citykit {

// The kit's own generator: the city looks the same on every run and never
// disturbs the game's random source.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : gen_(seed) {}
    float range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }
    int range(int lo, int hiExclusive) {
        return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(gen_);
    }
    bool chance(float p) { return range(0.0f, 1.0f) < p; }

  private:
    std::mt19937 gen_;
};

struct Building {
    Vec3 footprintCentre{0};  // on the ground
    Vec3 size{10, 20, 10};    // width (x), height (y), depth (z)
    Vec4 wall{0.4f, 0.4f, 0.42f, 1};
};

struct BlockMeshes {
    MeshData walls;       // lit by the scene: walls, ledges, dark glass, roof clutter
    MeshData litWindows;  // drawn unlit: warm windows and shop signs
    // Each building as plain boxes (plinth, walls, roof ledge): what casts the
    // shadows (a pane a hair proud of its wall, a chamfer or a tank on a roof
    // nobody in the street sees casts none worth its triangles), and what is
    // drawn where fog leaves none of those to be told from the wall.
    MeshData blocks;
};

// Where a part goes in a merged mesh: moved to `position`, turned `yawDegrees`
// about +Y, then scaled.
Mat4 at(Vec3 position, float yawDegrees = 0, Vec3 scale = Vec3{1});

// What keeps windows and walls from ever being seen, so the meshes leave them
// out: what lies wholly inside another of `walls` (a neighbour against a shared
// wall) and, when every camera stays over one rectangle of ground, the windows
// of a facade turned away from all of it (the far side of a skyline).
struct Sight {
    const std::vector<Building>* walls = nullptr;
    bool bounded = false;
    Vec2 groundLo{0}, groundHi{0};  // x and z, metres
    // Metres from a chunk's middle (in the player's 60 degree view; the quality's
    // LOD bias scales it) beyond which the fog leaves nothing of its windows to
    // see: there the chunk is drawn as plain boxes, which also cast its shadows.
    // Infinite: always drawn in full and casting its own shadows (a city seen
    // from above, or through a thin haze).
    float detailUpTo = std::numeric_limits<float>::infinity();
};

// Shades of brick, concrete and stone that read at night.
std::vector<Vec4> wallPalette();
// The dice are rolled for every window, seen or not, so what is left out never
// changes which of the others are lit.
BlockMeshes buildings(const std::vector<Building>& block, Dice& dice, const Sight& sight = {});

// The `...Caster` meshes are what a piece casts its shadow with: its outline in a
// few plain boxes. A bevel, a wheel's ten sides or a light set into the body
// change no shadow a player can tell apart at the map's few centimetres a
// texel, and each costs its triangles in the shadow pass every frame. They have
// no underside: its shadow would fall where the piece stands.

// The `...FromAfar` meshes are how a piece looks beyond a few tens of metres: the
// same shapes and colours in plain boxes and fewer sides. There a chamfer is
// less than two pixels, a wheel's outline a few more, and the model's triangles
// cost as much as near.

enum class CarKind { sedan, hatchback, van, taxi, police, burnt };
MeshData car(CarKind kind, Vec4 paint);
MeshData carFromAfar(CarKind kind, Vec4 paint);
// The body down to the ground (the dark under a car, wheels and all) and the cabin.
MeshData carCaster(CarKind kind);
MeshData bus();
// Length along Z.
MeshData jerseyBarrier();
MeshData jerseyBarrierFromAfar();
MeshData jerseyBarrierCaster();
MeshData sawhorse();
MeshData sandbagWall(float length);
MeshData sandbagWallCaster(float length);

// The pole with its arm (the head hangs 5.6 m up, 1.4 m out along +Z).
MeshData lampPost();
// Also the post from afar: its square pole and foot are a few pixels wide there.
MeshData lampPostCaster();
MeshData lampHead();
inline constexpr Vec3 kLampHeadOffset{0, 5.55f, 1.4f};

MeshData dumpster();
MeshData hydrant();

}  // namespace ob::game::citykit
