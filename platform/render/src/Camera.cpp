/*
 * Registers enabled cameras in a shared registry and derives from each one its matrices, the
 * conversions between world, viewport and screen points, picking rays and a sphere visibility
 * test. Viewport points run from 0 to 1 and screen points are those times pixelSize, which also
 * sets the aspect of the projection. The z of both is the distance along the view axis, not a
 * depth-buffer value. The culling planes are cached and rebuilt when volumeKey changes.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "Frustum.h"
#include "Registry.h"
#include "platform/core/Engine.h"

namespace ob {

using Cameras = detail::Registry<Camera>;

void Camera::onEnable() {
    Cameras::add(this);
}
void Camera::onDisable() {
    Cameras::remove(this);
}
Camera::~Camera() {
    Cameras::remove(this);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!Engine::hasCurrent()) return out;
    Engine* engine = &Engine::current();
    // The registry spans engines, so cameras of another engine are filtered out here.
    for (Camera* c : Cameras::all())
        if (&c->engine() == engine && c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep their registry order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    if (!Engine::hasCurrent()) return nullptr;
    Engine* engine = &Engine::current();
    for (Camera* c : Cameras::all())
        if (&c->engine() == engine && c->isActiveAndEnabled() &&
            c->gameObject().compareTag("MainCamera"))
            return c;
    return nullptr;
}

Vec2 Camera::pixelSize() const {
    // Both branches keep each side at 1 or more, so aspect and the screen conversions never divide
    // by zero.
    if (!targetTexture.empty())
        return {static_cast<float>(std::max(1, targetWidth)),
                static_cast<float>(std::max(1, targetHeight))};
    Vec2 s = engine().screenSize();
    return {std::max(1.0f, s.x), std::max(1.0f, s.y)};
}

float Camera::aspect() const {
    Vec2 s = pixelSize();
    return s.x / s.y;
}

Mat4 Camera::viewMatrix() const {
    // World (left-handed, +Z forward) to GL eye space (right-handed, -Z forward).
    const Transform& t = transform();
    Mat4 world = glm::translate(Mat4{1}, t.position()) * glm::mat4_cast(t.rotation());
    // The object's scale is left out of the pose. A point 5 units ahead is at z = 5 in camera
    // space and at -5 after the flip.
    return glm::scale(Mat4{1}, Vec3{1, 1, -1}) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    return projectionMatrix(aspect());
}

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    float n = std::max(0.001f, nearClipPlane);
    float f = std::max(n + 0.01f, farClipPlane);
    if (orthographic) {
        float h = std::max(0.001f, orthographicSize);
        return glm::ortho(-h * aspectRatio, h * aspectRatio, -h, h, n, f);
    }
    float fov = std::clamp(fieldOfView, 0.1f, 179.0f);
    return glm::perspective(glm::radians(fov), aspectRatio, n, f);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec4 eye = viewMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix() * eye;
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    Vec2 s = pixelSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Ray Camera::viewportPointToRay(Vec2 viewport) const {
    Mat4 inv = glm::inverse(viewProjection());
    Vec2 ndc = viewport * 2.0f - 1.0f;
    Vec4 a = inv * Vec4(ndc, -1, 1);
    Vec4 b = inv * Vec4(ndc, 1, 1);
    Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
    return {pa, glm::normalize(pb - pa)};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    return viewportPointToRay(screen / pixelSize());
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec2 viewport = Vec2(screen) / pixelSize();
    Ray ray = viewportPointToRay(viewport);
    // The ray starts on the near plane; depth is measured along the view axis.
    Vec3 fwd = transform().forward();
    float along = glm::dot(ray.direction, fwd);
    float startDepth = glm::dot(ray.origin - transform().position(), fwd);
    if (along <= 1e-6f) return ray.origin;
    // With the near plane at 0.1, depth 10 and a ray 60 degrees off the axis (along = 0.5), the
    // ray travels 9.9 / 0.5 = 19.8.
    return ray.point((screen.z - startDepth) / along);
}

Camera::VolumeKey Camera::volumeKey() const {
    // pixelSize belongs in the key because a resize changes the aspect and so the side planes.
    return {transform().version(), fieldOfView, orthographicSize, nearClipPlane,
            farClipPlane,          pixelSize(), orthographic};
}

bool Camera::seesSphere(Vec3 centre, float radius) const {
    const VolumeKey key = volumeKey();
    if (key != volumeKey_) {  // the first key never matches: no pose stamp is 0
        volumePlanes_ = detail::Frustum(viewProjection()).planes;
        volumeKey_ = key;
    }
    return detail::Frustum::touchesSphere(volumePlanes_, centre, radius);
}

}  // namespace ob
