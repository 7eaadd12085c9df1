/*
 * Shakes the camera object in proportion to a stored trauma value that callers raise and time
 * drains. Every update turns the trauma into a strength and either applies a fresh noise offset or
 * takes the last one away. The offsets are added to the local pose and remembered, so other code
 * can move the same transform, as a head-bob does, without its motion being overwritten.
 */
#include "game/player/StressReceiver.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace ob::game {

namespace {
// Noise scroll speed: 25 noise units per game second gives a fast, jittery shake.
constexpr float kNoiseRate = 25;

// Maps noise from 0..1 to -1..1, so 0.5 means no offset. A separate channel for each axis keeps
// the axes from moving in step.
float signedNoise(int channel, float t) {
    return 2 * perlinNoise(static_cast<float>(channel), t) - 1;
}
}  // namespace

void StressReceiver::InduceStress(float Stress) {
    _trauma = std::clamp(_trauma + Stress, 0.0f, 1.0f);
}

void StressReceiver::update() {
    // An exponent above 1 softens small shakes: with 2, a trauma of 0.5 gives a strength of 0.25.
    float strength = std::pow(_trauma, TraumaExponent);
    if (strength > 0)
        shake(strength);
    else
        settle();
}

void StressReceiver::shake(float strength) {
    Vec3 previousPosition = _lastPosition;
    Vec3 previousRotation = _lastRotation;
    float t = static_cast<float>(Time::time()) * kNoiseRate;
    _lastPosition = Vec3{MaximumTranslationShake.x * signedNoise(0, t),
                         MaximumTranslationShake.y * signedNoise(1, t),
                         MaximumTranslationShake.z * signedNoise(2, t)} *
                    strength;
    _lastRotation =
        Vec3{MaximumAngularShake.x * signedNoise(3, t), MaximumAngularShake.y * signedNoise(4, t),
             MaximumAngularShake.z * signedNoise(5, t)} *
        strength;
    Transform& tr = transform();
    // Taking off the previous offset while adding the new one keeps the shake from piling up frame
    // after frame.
    tr.setLocalPosition(tr.localPosition() + _lastPosition - previousPosition);
    tr.setLocalEulerAngles(tr.localEulerAngles() + _lastRotation - previousRotation);
    // Trauma drains by 1 per second, so a full shake fades out within a second.
    _trauma = std::clamp(_trauma - Time::deltaTime(), 0.0f, 1.0f);
}

void StressReceiver::settle() {
    // Once the offset is gone the transform is left untouched.
    if (_lastPosition == Vec3{0} && _lastRotation == Vec3{0}) return;
    Transform& tr = transform();
    tr.setLocalPosition(tr.localPosition() - _lastPosition);
    tr.setLocalEulerAngles(tr.localEulerAngles() - _lastRotation);
    _lastPosition = Vec3{0};
    _lastRotation = Vec3{0};
}

// The argument is the new enabled state: true turns the cameras and the listener on, false turns
// them off.
void StressReceiver::disablecam(bool dis) {
    if (auto* cam = gameObject().getComponent<Camera>()) cam->setEnabled(dis);
    if (auto* listener = gameObject().getComponent<AudioListener>()) listener->setEnabled(dis);
    // The scope camera among the children follows the main one.
    for (Transform* child : transform().children())
        if (auto* cam = child->gameObject().getComponentInChildren<Camera>(true)) {
            cam->setEnabled(dis);
            break;
        }
}

}  // namespace ob::game
