#pragma once
// A sound emitter on a GameObject: one clip it plays (and may loop), plus any
// number of one-shots on top, all at the object's position.
//
// Timing. Sounds run on the audio clock: real time, as a sound device plays it,
// so a time scale of 0 (the pause menu, an open dialogue) does NOT stop them —
// the dialogue's voice must be heard while the game is paused. The clock stands
// still only while AudioListener::setPause(true) holds (for sources that do not
// ignore it). A sound started in frame N counts its first seconds from frame N+1,
// and `isPlaying` turns false in the first frame at which clip length / pitch
// seconds have passed. The timing is kept here, above the backend, so it is the
// same with a sound device, with the loopback device and with no sound at all.
//
// Disabling the source or deactivating its object stops it; enabling it again
// plays the clip when playOnAwake is set. Settings are read every frame by the
// AudioSystem, which must be added to the engine for anything to be heard.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace ob {

class AudioSystem;

class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr clip) : clip_(std::move(clip)) {}
    ~AudioSource() override;

    // ---- settings ----
    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip stops the current one (one-shots go on).
    void setClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    // 0 to 1; values outside are clamped.
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    // Playback speed, 1 normal, 0 to 3 (0 holds the sound where it is; an
    // engine can spin up from 0). Applies to the one-shots too.
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    // Turning loop off lets the current pass finish.
    void setLoop(bool loop);
    // 0 plays flat (menu, HUD, music), 1 places the sound in the world; values
    // below 0.5 play flat, the rest in 3D.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    bool is3D() const { return spatialBlend_ >= 0.5f; }
    // Metres: full volume up to minDistance, then falling as minDistance / distance,
    // and no quieter beyond maxDistance.
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void setDistances(float minDistance, float maxDistance);
    // Plays the clip whenever the source becomes enabled (off by default).
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    // Keeps playing through AudioListener::setPause (UI sounds, dialogue).
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void setIgnoreListenerPause(bool ignore);

    // ---- playback ----
    // Plays the clip from `time()` 0, replacing the clip's current play. A source
    // with no clip, or a disabled one, logs once and stays silent.
    void play();
    // Plays `clip` once on top, at volume x volumeScale (0 to 1), never looping.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void stop();
    // Holds the clip and the one-shots where they are; unPause continues them.
    void pause();
    void unPause();
    bool isPaused() const { return paused_; }
    // True while the clip or any one-shot is sounding (false while paused).
    bool isPlaying() const;
    // Seconds into the clip (wrapped for a loop); 0 when it is not playing.
    double time() const;
    // Jumps the clip to `seconds` (a stopped source starts there on play()).
    void setTime(double seconds);

    void onEnable() override;
    void onDisable() override;

  private:
    friend class AudioSystem;
    struct Voice {
        AudioClipPtr clip;
        float volumeScale = 1;
        bool loop = false;
        double headAtMark = 0;  // clip seconds at markClock
        double markClock = 0;   // audio clock (seconds) of the last fold
        std::uint64_t id = 0;   // the backend's handle; new for every start
    };

    double clockNow() const;
    double headOf(const Voice& v) const;
    bool sounding(const Voice& v) const;
    // Moves every voice's head up to now, before pitch, pause or clock change.
    void fold();
    Voice startVoice(AudioClipPtr clip, float volumeScale, bool loop, double head);
    void retire(Voice& v);
    void track();
    bool canPlay(const char* what);
    // Drops ended voices; the system calls it before rendering.
    void pruneEnded();

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    bool playOnAwake_ = false;
    bool ignoreListenerPause_ = false;

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    double pendingStart_ = 0;             // setTime on a stopped source
    std::vector<std::uint64_t> retired_;  // voices the backend must cut now
    bool tracked_ = false;                // in the AudioSystem's list
    bool reportedCannotPlay_ = false;
};

}  // namespace ob
