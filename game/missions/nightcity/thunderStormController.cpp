/*
 * Runs a storm as coroutines, with a separate per-frame step that re-centres the rain. Setup finds
 * the audio source and the exposure setting, then launches the thunder loop, which awaits each
 * flicker before timing the next gap. The stop sequence and that loop share `canlap`, while
 * `flashing_` tells teardown whether the exposure still needs resetting.
 */
#include "game/missions/nightcity/thunderStormController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"

namespace ob::game {

// Skips unset slots, so callers can use each pointer without a null check.
std::vector<ParticleSystem*> thunderStormController::systems() const {
    std::vector<ParticleSystem*> out;
    for (const Ref<ParticleSystem>& p : {particle1, particle2, particle3})
        if (p) out.push_back(p.get());
    return out;
}

void thunderStormController::start() {
    for (ParticleSystem* p : systems()) {
        p->settings.loop = true;
        p->play();
    }
    thundercalp = gameObject().getComponent<AudioSource>();
    if (!vol) vol = PostProcessVolume::active();
    if (vol) {
        // Holding the profile keeps the pointer taken into it valid; without a volume or profile
        // the pointer stays null and flashes change nothing.
        profile_ = vol->sharedProfile();
        if (profile_) colorAdjustments = &profile_->colorAdjustments;
    }
    startSequence("thunder", thunderCycle());
}

void thunderStormController::lateUpdate() {
    GameObject* target = follow.get();
    if (!target) {
        target = engine().findWithTag("MainCamera");
        // Cached, so the tag search repeats only while there is no target.
        follow = target;
    }
    if (!target) return;
    Vec3 view = target->transform().position();
    for (ParticleSystem* p : systems()) {
        Transform& t = p->transform();
        Vec3 at = t.position();
        t.setPosition({view.x, at.y, view.z});
    }
}

Sequence thunderStormController::thunderCycle() {
    while (canlap) {
        // The integer upper bound is exclusive, hence the + 1: range(10, 20) yields 10 to 19.
        co_await wait(first ? kFirstThunder : Random::range(kThunderGapMin, kThunderGapMax + 1));
        first = false;
        if (!canlap) break;  // stopped during the wait: no further thunder
        playThunder();
        co_await wait(kLightningDelay);
        co_await lightning();
    }
}

Sequence thunderStormController::lightning() {
    flashing_ = true;
    for (int i = 0; i < kFlashes; ++i) {
        setExposure(Random::range(kFlashExposureMin, kFlashExposureMax));
        // Each exposure is held for two frames, so 25 flashes span 50 frames, about 0.8 s at 60
        // fps.
        co_await endOfFrame();
        co_await endOfFrame();
    }
    setExposure(kRestingExposure);
    flashing_ = false;
}

void thunderStormController::playThunder() {
    if (thundersounds.empty() || !thundercalp) {
        // Warns once per storm; the caller carries on, so lightning still follows a silent clap.
        if (!reportedNoThunder_) log::warning("thunderStormController", "Missing thunder sounds.");
        reportedNoThunder_ = true;
        return;
    }
    int i = Random::range(0, static_cast<int>(thundersounds.size()));
    thundercalp->playOneShot(thundersounds[i]);
}

void thunderStormController::setExposure(float ev) {
    if (colorAdjustments) colorAdjustments->postExposure = ev;
}

Sequence thunderStormController::stopall() {
    for (ParticleSystem* p : {particle3.get(), particle2.get(), particle1.get()}) {
        if (!p) continue;
        p->settings.loop = false;
        p->play();
    }
    // Cleared before the wait, so a gap that ends during those 10 s brings no clap.
    canlap = false;
    co_await wait(kStopSeconds);
    engine().destroy(gameObject());
}

void thunderStormController::onDestroy() {
    // A storm torn down mid-flash must not leave the city lit up.
    if (flashing_) setExposure(kRestingExposure);
}

}  // namespace ob::game
