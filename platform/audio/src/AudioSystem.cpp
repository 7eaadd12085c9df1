/*
 * Carries the sources' timing to a sound backend. Sources and listeners register themselves; each
 * render sends the mixer and listener state, cuts retired voices, names the live ones, and then
 * calls endFrame() so the backend can release those not named. A source leaves the list once it
 * has no voices and returns when it starts another. The system also keeps the pausable clock from
 * which sources compute their heads.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ob {
namespace {

std::unique_ptr<AudioBackend> openBackend(const Engine& engine, const AudioOptions& options) {
    std::unique_ptr<AudioBackend> backend;
    switch (options.backend) {
        case AudioBackendKind::automatic:
            if (!engine.headless()) backend = openDeviceBackend();
            break;
        case AudioBackendKind::device:
            backend = openDeviceBackend();
            break;
        case AudioBackendKind::loopback:
            backend = openLoopbackBackend(options.loopbackSampleRate);
            break;
        case AudioBackendKind::silent:
            break;
    }
    // Covers a headless engine, a silent request and a failed open alike, so backend_ is never
    // null after construction.
    if (!backend) backend = std::make_unique<SilentBackend>();
    return backend;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine, AudioOptions options)
    : engine_(engine), options_(options), backend_(openBackend(engine, options)) {
    log::info("Audio", "sound through the " + std::string(backend_->name()) + " backend");
    // Listeners that woke before the system existed.
    for (AudioListener* l : engine.findObjectsOfType<AudioListener>()) addListener(*l);
}

// Defined here because AudioBackend is only forward-declared in the header, and unique_ptr needs
// the full type to delete it.
AudioSystem::~AudioSystem() = default;

std::string_view AudioSystem::backendName() const {
    return backend_->name();
}

bool AudioSystem::renderLoopback(std::span<float> out) {
    return backend_->render(out);
}

void AudioSystem::setListenerVolume(float volume) {
    if (!std::isfinite(volume)) {
        log::warning("AudioListener", "ignored a non-finite volume");
        return;
    }
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::setPaused(bool paused) {
    // A repeated pause must not move pausedAt_, or the clock would jump forward; a repeated resume
    // must not count the pause twice.
    if (paused == paused_) return;
    double real = engine_.time().realTime;
    if (paused)
        pausedAt_ = real;
    else
        pausedTotal_ += real - pausedAt_;
    paused_ = paused;
}

// Paused at real time 10 and resumed at 14, the clock reads 10 throughout the pause and still 10
// at the moment of resuming; at real time 15 it reads 11.
double AudioSystem::clock(bool ignoreListenerPause) const {
    double real = engine_.time().realTime;
    if (ignoreListenerPause) return real;
    return (paused_ ? pausedAt_ : real) - pausedTotal_;
}

// ---- the frame -------------------------------------------------------------------

void AudioSystem::onRender() {
    // Sent only on a change, since the OpenAL backend attaches the filter to every voice again.
    // The mixer's volume goes out each frame with the listener gain.
    if (mixer_.version() != appliedMixerVersion_) {
        backend_->setMasterLowPass(mixer_.lowPassGainHf());
        appliedMixerVersion_ = mixer_.version();
    }
    applyListener();
    // Index loop: nothing here plays sounds, but stay safe if a source is added.
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get()) renderSource(*s);
    // Done after the loop so that no index shifts during it; removes destroyed sources and those
    // renderSource() found idle.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r || !r->tracked_; });
    backend_->endFrame();
}

void AudioSystem::applyListener() {
    ListenerParams p;
    p.gain = listenerVolume_ * mixer_.masterGain();
    // With no live listener, the ear stays at the origin with the default axes.
    if (AudioListener* l = liveListener()) {
        const Transform& t = l->transform();
        p.position = t.position();
        p.forward = t.forward();
        p.up = t.up();
    }
    backend_->setListener(p);
}

void AudioSystem::renderSource(AudioSource& s) {
    // Cuts come before the early return, so a source that was stopped and has nothing left still
    // falls silent.
    for (std::uint64_t id : s.retired_) backend_->stop(id);
    s.retired_.clear();
    s.pruneEnded();
    if (!s.main_ && s.oneShots_.empty()) {
        s.tracked_ = false;
        return;
    }
    VoiceParams p;
    p.pitch = s.pitch_;
    p.spatial = s.is3D();
    p.position = s.transform().position();
    p.minDistance = s.minDistance_;
    p.maxDistance = s.maxDistance_;
    // Either pause holds the voices, but a source that ignores the listener pause obeys only its
    // own.
    p.paused = s.paused_ || (paused_ && !s.ignoreListenerPause_);
    auto render = [&](const AudioSource::Voice& v) {
        p.gain = s.volume_ * v.volumeScale;
        p.loop = v.loop;
        double head = s.headOf(v);
        // A looping head of 125 s in a 60 s clip is sent as 5 s. The length is above zero here, as
        // pruneEnded() has removed voices of empty clips.
        if (v.loop) head = std::fmod(head, v.clip->length());
        backend_->voice(v.id, v.clip, head, p);
    };
    if (s.main_) render(*s.main_);
    for (const AudioSource::Voice& v : s.oneShots_) render(v);
}

void AudioSystem::onComponentDestroyed(Component& component) {
    if (auto* s = dynamic_cast<AudioSource*>(&component)) {
        if (!s->tracked_) return;
        // The sound dies with its source (onDisable already retired the voices).
        s->stop();
        // Cut here, because no later render will visit this source to do it.
        for (std::uint64_t id : s->retired_) backend_->stop(id);
        s->retired_.clear();
        s->tracked_ = false;
        std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return r.get() == s; });
    } else if (auto* l = dynamic_cast<AudioListener*>(&component)) {
        removeListener(*l);
    }
}

// ---- registration ----------------------------------------------------------------

void AudioSystem::track(AudioSource& source) {
    sources_.emplace_back(source);
    source.tracked_ = true;
}

void AudioSystem::addListener(AudioListener& listener) {
    // Removing first keeps one entry per listener and moves it to the back, where liveListener()
    // looks first.
    removeListener(listener);
    listeners_.emplace_back(listener);
}

void AudioSystem::removeListener(AudioListener& listener) {
    std::erase_if(listeners_,
                  [&](const Ref<AudioListener>& r) { return !r || r.get() == &listener; });
}

AudioListener* AudioSystem::liveListener() {
    // The camera switched on last wins (a cutscene camera over the player's).
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        if (AudioListener* l = it->get(); l && l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace ob
