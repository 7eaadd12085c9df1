#pragma once
// The audio service: renders every AudioSource through a backend each frame.
//
//   engine.addSystem<AudioSystem>(engine);                  // device, or silent
//   engine.addSystem<AudioSystem>(engine, AudioOptions{.backend = AudioBackendKind::loopback});
//
// Backends: OpenAL on the default sound device; OpenAL's loopback device, which
// renders into a buffer on request (tests); or none, which is silent. Which one
// runs never changes what sources report: their timing lives in AudioSource.
// A headless engine gets the silent backend unless the options ask otherwise.
//
// Each frame, at onRender, the system moves the listener to the live
// AudioListener, applies the mixer, and starts, updates and stops the backend's
// voices to match the sources.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace ob {

class AudioListener;
class AudioBackend;

enum class AudioBackendKind {
    automatic,  // silent when headless, else the sound device, else silent
    device,     // the sound device, else silent
    loopback,   // renders on renderLoopback(), else silent
    silent,
};

struct AudioOptions {
    AudioBackendKind backend = AudioBackendKind::automatic;
    int loopbackSampleRate = 48000;  // Hz
};

class AudioSystem : public EngineSystem {
  public:
    explicit AudioSystem(Engine& engine, AudioOptions options = {});
    ~AudioSystem() override;

    // The master bus ("volume", "Pitch"); the game's `mainaudiomixer`.
    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    // "openal", "loopback" or "silent".
    std::string_view backendName() const;
    // Loopback only: mixes `out.size() / 2` frames of interleaved stereo floats at
    // loopbackSampleRate(). False (out untouched) with any other backend.
    bool renderLoopback(std::span<float> out);
    int loopbackSampleRate() const { return options_.loopbackSampleRate; }

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    bool paused() const { return paused_; }
    void setPaused(bool paused);

    // The audio clock in seconds: real time, less the time spent in listener pauses
    // unless `ignoreListenerPause`.
    double clock(bool ignoreListenerPause) const;
    // Sources with sounds the system is following (for benchmarks and tests).
    std::size_t trackedSourceCount() const { return sources_.size(); }

    void onRender() override;
    void onComponentDestroyed(Component& component) override;

  private:
    friend class AudioSource;
    friend class AudioListener;
    void track(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);
    AudioListener* liveListener();
    void applyListener();
    void renderSource(AudioSource& source);

    Engine& engine_;
    AudioOptions options_;
    std::unique_ptr<AudioBackend> backend_;
    AudioMixer mixer_;
    std::uint64_t appliedMixerVersion_ = 0;
    float listenerVolume_ = 1;
    bool paused_ = false;
    double pausedAt_ = 0;
    double pausedTotal_ = 0;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
};

}  // namespace ob
