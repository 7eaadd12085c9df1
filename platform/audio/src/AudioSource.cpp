/*
 * Keeps a source's playback timing without asking the backend. There is at most one main voice
 * plus a list of one-shots, each stored as a head position and the clock reading when it was
 * taken; the present head is computed from these and the pitch. Whatever changes the pitch, the
 * clock or the paused state must settle the elapsed time first. Starting a voice registers the
 * source with AudioSystem, which at render cuts the retired ids, prunes ended voices and passes on
 * the rest.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ob {
namespace {

constexpr float kMaxPitch = 3.0f;
// A head this close to the clip's end has finished (sums of frame steps round).
constexpr double kEndTolerance = 1e-7;

std::uint64_t gNextVoiceId = 1;

}  // namespace

AudioSource::~AudioSource() = default;

// ---- settings ----------------------------------------------------------------

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing. A different clip cuts the main voice, while
    // one-shots carry on.
    if (clip == clip_) return;
    if (main_) retire(*main_), main_.reset();
    clip_ = std::move(clip);
    pendingStart_ = 0;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch < 0 || pitch > kMaxPitch) {
        log::warning("AudioSource", gameObject().name() + ": pitch " + std::to_string(pitch) +
                                        " is outside 0 to 3; clamped");
        pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1.0f;
    }
    // Settles the time played at the old pitch first. After 2 s at pitch 1 and 2 s at 0.5 the head
    // is at 3; without this it would jump back to 2.
    fold();
    pitch_ = pitch;
}

void AudioSource::setLoop(bool loop) {
    if (loop == loop_) return;
    fold();
    loop_ = loop;
    if (!main_) return;
    // The pass under way finishes; a loop that ran for minutes is not "over" at once.
    double length = main_->clip->length();
    // A head at 125 s in a 60 s clip becomes 5 s, so 55 s remain to play.
    if (!loop && length > 0) main_->headAtMark = std::fmod(main_->headAtMark, length);
    main_->loop = loop;
}

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 0.0f;
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(minDistance > 0) || !(maxDistance >= minDistance)) {
        log::warning("AudioSource",
                     gameObject().name() + ": distances " + std::to_string(minDistance) + " to " +
                         std::to_string(maxDistance) + " are impossible; kept " +
                         std::to_string(minDistance_) + " to " + std::to_string(maxDistance_));
        return;
    }
    minDistance_ = minDistance;
    maxDistance_ = maxDistance;
}

void AudioSource::setIgnoreListenerPause(bool ignore) {
    if (ignore == ignoreListenerPause_) return;
    // Must run before the flag changes, since the flag selects the clock that the marks were read
    // from.
    fold();
    ignoreListenerPause_ = ignore;
    // Marks were taken on the other clock: restart them on this one.
    double now = clockNow();
    if (main_) main_->markClock = now;
    for (Voice& v : oneShots_) v.markClock = now;
}

// ---- playback ----------------------------------------------------------------

void AudioSource::play() {
    if (!canPlay("play")) return;
    if (!clip_) {
        if (!reportedCannotPlay_)
            log::warning("AudioSource", gameObject().name() + ": play() with no clip");
        reportedCannotPlay_ = true;
        return;
    }
    // Resumes waiting one-shots as well, and comes first so that the new voice starts on a running
    // source.
    unPause();
    if (main_) retire(*main_);
    // A start position set by setTime() while idle is used for one play() only.
    main_ = startVoice(clip_, 1.0f, loop_, pendingStart_);
    pendingStart_ = 0;
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!canPlay("playOneShot")) return;
    if (!clip) {
        log::warning("AudioSource", gameObject().name() + ": playOneShot() with no clip");
        return;
    }
    float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
    // On a paused source the one-shot waits with the rest (its head is frozen too).
    oneShots_.push_back(startVoice(std::move(clip), scale, false, 0));
}

void AudioSource::stop() {
    // Retiring only queues the id; the backend cuts the voice at the next render, or when the
    // source is destroyed.
    if (main_) retire(*main_), main_.reset();
    for (Voice& v : oneShots_) retire(v);
    oneShots_.clear();
    paused_ = false;
    pendingStart_ = 0;
}

void AudioSource::pause() {
    if (paused_) return;
    // Has to come before the flag is set: fold() does nothing on a paused source, and headOf()
    // then returns the stored head as it is.
    fold();
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    // Fresh marks leave the paused span out of every head.
    double now = clockNow();
    if (main_) main_->markClock = now;
    for (Voice& v : oneShots_) v.markClock = now;
}

// Stays true through a listener pause: the clock stands still, but the head is still inside the
// clip.
bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (main_ && sounding(*main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Voice& v) { return sounding(v); });
}

double AudioSource::time() const {
    if (!main_ || !sounding(*main_)) return 0;
    double head = headOf(*main_);
    double length = main_->clip->length();
    return main_->loop ? std::fmod(head, length) : head;
}

void AudioSource::setTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    double length = clip_ ? clip_->length() : 0;
    seconds = std::clamp(seconds, 0.0, length);
    if (!main_ || !sounding(*main_)) {
        // Nothing is sounding, so the position waits for the next play().
        pendingStart_ = seconds;
        return;
    }
    // The backend seeks by starting a fresh voice at the new head.
    bool wasPaused = paused_;
    // Copied because main_ is overwritten; the clip and loop setting come from the sounding voice,
    // not from the source's present settings.
    Voice old = *main_;
    retire(*main_);
    main_ = startVoice(old.clip, 1.0f, old.loop, seconds);
    paused_ = wasPaused;
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
    stop();
}

// ---- timing ------------------------------------------------------------------

double AudioSource::clockNow() const {
    Engine& e = engine();
    if (AudioSystem* sys = e.system<AudioSystem>()) return sys->clock(ignoreListenerPause_);
    // Without an AudioSystem, sounds still advance and end, on the engine's real time.
    return e.time().realTime;
}

// With a mark at 2 s, 1.5 s gone on the clock and pitch 2, the head is at 5 s. For loops it keeps
// growing past the clip's length, so callers wrap it.
double AudioSource::headOf(const Voice& v) const {
    if (paused_) return v.headAtMark;
    return v.headAtMark + (clockNow() - v.markClock) * pitch_;
}

bool AudioSource::sounding(const Voice& v) const {
    double length = v.clip->length();
    // An empty clip never sounds, even looped, which also keeps a zero length out of the fmod in
    // time().
    if (length <= 0) return false;
    return v.loop || headOf(v) < length - kEndTolerance;
}

// Moves each head up to the present and restarts its mark, so later changes affect only time still
// to come.
void AudioSource::fold() {
    if (paused_) return;
    double now = clockNow();
    auto advance = [&](Voice& v) {
        v.headAtMark += (now - v.markClock) * pitch_;
        v.markClock = now;
    };
    if (main_) advance(*main_);
    for (Voice& v : oneShots_) advance(v);
}

AudioSource::Voice AudioSource::startVoice(AudioClipPtr clip, float volumeScale, bool loop,
                                           double head) {
    Voice v;
    v.clip = std::move(clip);
    v.volumeScale = volumeScale;
    v.loop = loop;
    v.headAtMark = head;
    v.markClock = clockNow();
    // A restart needs a new id, because the backend starts a sound only for an id it does not
    // know.
    v.id = gNextVoiceId++;
    track();
    return v;
}

// Call this before dropping a voice that must be cut at once; an id that merely goes unnamed may
// finish its samples.
void AudioSource::retire(Voice& v) {
    retired_.push_back(v.id);
}

void AudioSource::track() {
    // Keeps the source from being listed twice. AudioSystem clears the flag when it drops the
    // source, so the next voice registers it again.
    if (tracked_) return;
    if (AudioSystem* sys = engine().system<AudioSystem>()) sys->track(*this);
}

bool AudioSource::canPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    if (!reportedCannotPlay_)
        log::warning("AudioSource",
                     gameObject().name() + ": " + what + "() on a disabled source does nothing");
    // Shared with play() without a clip, so either warning silences the other on this source.
    reportedCannotPlay_ = true;
    return false;
}

// Ended voices are not retired, which lets the backend play their last samples out.
void AudioSource::pruneEnded() {
    if (main_ && !sounding(*main_)) main_.reset();
    std::erase_if(oneShots_, [&](const Voice& v) { return !sounding(v); });
}

}  // namespace ob
