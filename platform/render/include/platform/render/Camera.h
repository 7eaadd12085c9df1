#pragma once
// A camera: what part of the world is drawn, from where, into what.
//
// The main camera is the enabled camera on an active object tagged "MainCamera".
// Cameras draw in increasing depth order. A camera with a render target draws
// into an off-screen image of that name (the scope lens) which overlay quads and
// materials can show; the others draw to the screen, the later over the earlier.
// Projection follows the game's left-handed space (looking along +Z).
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Tags.h"

namespace ob {

// A ray in world space (direction normalised).
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
  public:
    enum class ClearFlags { solidColor, depthOnly, nothing };

    // Perspective: vertical field of view in degrees. Orthographic: half the
    // view height in metres.
    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000;
    float depth = 0;  // draw order among cameras
    LayerMask cullingMask = layers::kAll;
    ClearFlags clearFlags = ClearFlags::solidColor;
    Vec4 backgroundColor{0.05f, 0.06f, 0.09f, 1};  // linear RGBA
    // Off-screen target by name ("" draws to the screen) and its size in pixels.
    std::string targetTexture;
    int targetWidth = 512;
    int targetHeight = 512;
    // Fast approximate anti-aliasing of this camera's final image.
    bool fxaa = false;
    // Whether post-processing volumes apply to this camera's image.
    bool postProcessing = true;

    // The main camera of the current engine, or nullptr.
    static Camera* main();
    // Every enabled camera of the current engine, by depth.
    static std::vector<Camera*> allCameras();

    // Width / height of what this camera draws into (the screen or its target).
    float aspect() const;
    Vec2 pixelSize() const;

    // GL matrices (right-handed view space, clip z in [-1, 1]).
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // Screen points are pixels, origin bottom left, z = metres in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // Viewport points are 0..1 across the view.
    Vec3 worldToViewportPoint(Vec3 world) const;
    Ray screenPointToRay(Vec2 screen) const;
    Ray viewportPointToRay(Vec2 viewport) const;

    // Whether a world-space sphere touches this camera's view volume. Asked by
    // every character's rig each frame, so the volume's planes are kept until the
    // camera moves or its projection changes.
    bool seesSphere(Vec3 centre, float radius) const;

    void onEnable() override;
    void onDisable() override;
    ~Camera() override;

  private:
    // What the view volume was built from.
    struct VolumeKey {
        std::uint64_t pose = 0;  // the transform's version
        float fieldOfView = 0, orthographicSize = 0, nearPlane = 0, farPlane = 0;
        Vec2 pixels{0};
        bool orthographic = false;
        bool operator==(const VolumeKey&) const = default;
    };
    VolumeKey volumeKey() const;

    mutable VolumeKey volumeKey_;
    mutable std::array<Vec4, 6> volumePlanes_{};  // empty until the first question
};

}  // namespace ob
