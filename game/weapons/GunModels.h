#pragma once
// The first-person look of the arsenal: each gun class's outline merged into
// one mesh, the gloved hands that hold it, and where the gun sits in the view.
// Gun space: +X right, +Y up, +Z along the bore, metres; the origin is where
// the right hand holds the grip and the bore runs at y = kBoreHeight.
#include <string_view>

#include "platform/core/MeshData.h"

namespace ob::game {

enum class GunFrame {
    pistol,
    smg,
    shotgun,
    rifle,        // wood-and-steel assault rifle, curved magazine
    carbine,      // flat-top carbine, tube stock
    battleRifle,  // long boxy upper, folding stock
    sniper,
    launcher,
    raygun
};

inline constexpr float kBoreHeight = 0.02f;  // metres above the grip point

// The parts of a gun a player reads it by, in two tones.
struct GunLook {
    GunFrame frame;
    float length;  // metres from the grip point to the muzzle, less 2 cm of crown
    Vec4 body, accent;
};

// Where a model's sights sit and where the gun is held in the view.
struct GunLayout {
    float sightTop;    // metres above the grip point of the iron sights' line
    float rearSightZ;  // metres along the bore of the rear sight
    float frontSightZ;
    float railTop;  // metres above the grip point where optics sit
    float opticZ;   // metres along the bore of an optic's centre
    Vec3 hip;       // the gun's offset from the eye at the hip (left, up, forward)
    Vec3 laser;     // the laser module's centre in gun space, against the frame or rail
    Vec3 port{};    // the ejection port on the right, where spent cases leave (not the launcher)
    Vec3 sightOffset{};  // the sight's sideways place for off-centre sights (launcher)
    bool twoHanded = true;
};

GunLayout gunLayout(const GunLook& look);

// The static frame of the gun, one mesh with vertex colours.
MeshData gunBodyMesh(const GunLook& look);
// The iron sights (rear and front in one mesh), hidden while an optic is on.
MeshData ironSightMesh(const GunLook& look);
// The right hand on the grip, and the left hand where this class holds it;
// gloves and sleeves reaching back toward the shoulders.
MeshData rightHandMesh(const GunLook& look);
MeshData leftHandMesh(const GunLook& look);
// A holographic sight's hood and mount, origin at its window `centre` metres
// above the rail.
MeshData holoSightMesh(float centre);
// A scope tube with its bells, turrets and rings down to the rail `centre`
// metres below its axis; origin at the tube's middle, along +Z.
MeshData scopeMesh(float radius, float length, float centre);
// The ray gun's glowing fins and coils, drawn emissive.
MeshData rayGunGlowMesh(const GunLook& look);

}  // namespace ob::game
