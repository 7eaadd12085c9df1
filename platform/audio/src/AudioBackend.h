#pragma once
// What the AudioSystem asks of a sound renderer. Voices are identified by ids the
// sources hand out; a voice the system stops naming in a frame has ended on the
// audio clock and may finish its last samples (loops are cut).
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace ob {

struct VoiceParams {
    float gain = 1;  // linear, source volume x one-shot scale
    float pitch = 1;
    bool loop = false;
    bool spatial = false;  // false: flat, at the listener
    Vec3 position{0};      // world, engine axes (left-handed)
    float minDistance = 1;
    float maxDistance = 500;
    bool paused = false;
};

struct ListenerParams {
    Vec3 position{0};
    Vec3 forward = axis::forward;
    Vec3 up = axis::up;
    float gain = 1;  // listener volume x mixer master gain
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    virtual void setListener(const ListenerParams& listener) = 0;
    // The master low-pass: gain at 5 kHz, 1 for none.
    virtual void setMasterLowPass(float gainHf) = 0;
    // Starts the voice at `offset` clip seconds the first time an id is seen,
    // afterwards updates its parameters. Called once per live voice per frame.
    virtual void voice(std::uint64_t id, const AudioClipPtr& clip, double offset,
                       const VoiceParams& params) = 0;
    // Cuts a voice at once (stop, restart, destroyed source).
    virtual void stop(std::uint64_t id) = 0;
    // After all voices of the frame: lets the unnamed ones run out.
    virtual void endFrame() = 0;
    virtual bool render(std::span<float> /*interleavedStereo*/) { return false; }
};

// No device: nothing to render. Sources keep their own timing, so nothing is lost.
class SilentBackend final : public AudioBackend {
  public:
    std::string_view name() const override { return "silent"; }
    void setListener(const ListenerParams&) override {}
    void setMasterLowPass(float) override {}
    void voice(std::uint64_t, const AudioClipPtr&, double, const VoiceParams&) override {}
    void stop(std::uint64_t) override {}
    void endFrame() override {}
};

// OpenAL Soft on the default device; nullptr (after one log line) when none opens.
std::unique_ptr<AudioBackend> openDeviceBackend();
// OpenAL Soft's loopback device at `sampleRate`, stereo float; nullptr (after one
// log line) without ALC_SOFT_loopback.
std::unique_ptr<AudioBackend> openLoopbackBackend(int sampleRate);

}  // namespace ob
