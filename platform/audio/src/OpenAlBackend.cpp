// OpenAL Soft: the default sound device, or the loopback device for tests.
// Engine axes are left-handed (+Z forward); OpenAL's are right-handed, so Z flips.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "AudioBackend.h"
#include "platform/core/Log.h"

namespace ob {
namespace {

// Enough for a crowd's voices and footsteps plus shots, weather and music; OpenAL
// Soft mixes up to 256 by default.
constexpr int kMaxSources = 192;
// Uploaded clips nobody holds any more are freed this often (frames).
constexpr int kBufferPurgeInterval = 300;

// Negating one axis mirrors the space, so left and right stay correct: (1, 2, 3) becomes (1, 2,
// -3). Positions and directions must both pass through here, or the listener and the sources would
// disagree.
void toAl(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

struct Efx {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;

    // True only when the extension and all four entry points are there. On false the owner leaves
    // its filter name at 0, which the other methods test before they touch these pointers.
    bool load(ALCdevice* device) {
        if (!alcIsExtensionPresent(device, "ALC_EXT_EFX")) return false;
        genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        return genFilters && deleteFilters && filteri && filterf;
    }
};

class OpenAlBackend final : public AudioBackend {
  public:
    // Takes ownership of the device and context, which the destructor destroys. The context has to
    // be current before the first al* call, hence the order here.
    OpenAlBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render)
        : device_(device), context_(context), render_(render) {
        alcMakeContextCurrent(context_);
        // With the rolloff of 1 that apply() sets for 3D voices, gain is minDistance / distance,
        // the distance clamped to [min, max]. For 1 and 500, a source 4 m away plays at 0.25, and
        // one 800 m away at 1/500.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alDopplerFactor(0.0f);  // sources carry no velocity
        floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32");
        if (efx_.load(device_)) {
            efx_.genFilters(1, &filter_);
            efx_.filteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
            efx_.filterf(filter_, AL_LOWPASS_GAIN, 1.0f);
            efx_.filterf(filter_, AL_LOWPASS_GAINHF, 1.0f);
        } else {
            log::warning("Audio", "no EFX on this device: the mixer's low-pass is not heard");
        }
    }

    // Teardown order matters: OpenAL refuses to delete a buffer still attached to a source, so
    // sources go first. The context is then released as current before it is destroyed, and the
    // device closes last.
    ~OpenAlBackend() override {
        alcMakeContextCurrent(context_);
        for (auto& [id, v] : voices_) alSourceStop(v.source);
        // Joining the busy sources to the idle ones lets a single call delete them all.
        for (auto& [id, v] : voices_) freeSources_.push_back(v.source);
        voices_.clear();
        if (!freeSources_.empty())
            alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
        for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.name);
        if (filter_) efx_.deleteFilters(1, &filter_);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    std::string_view name() const override { return render_ ? "loopback" : "openal"; }

    void setListener(const ListenerParams& l) override {
        if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
        ALfloat pos[3], orientation[6];
        toAl(l.position, pos);
        // AL_ORIENTATION takes six floats: the forward vector, then the up vector.
        toAl(l.forward, orientation);
        toAl(l.up, orientation + 3);
        alListenerfv(AL_POSITION, pos);
        alListenerfv(AL_ORIENTATION, orientation);
        alListenerf(AL_GAIN, l.gain);
    }

    // The filter sits on each source's direct path, not on a master bus, so one change has to
    // visit every live voice. At 0.999 and above the filter is detached altogether.
    void setMasterLowPass(float gainHf) override {
        if (!filter_) return;
        efx_.filterf(filter_, AL_LOWPASS_GAINHF, std::clamp(gainHf, 0.0f, 1.0f));
        // Sources copy a filter's values when it is attached: attach it again.
        filterOn_ = gainHf < 0.999f;
        for (auto& [id, v] : voices_) attachFilter(v.source);
    }

    // For a known id only the parameters are used; clip and offset are ignored, so a restart or a
    // jump needs a new id. When no source is free nothing is stored, so the next call with the
    // same id tries again from the offset passed then.
    void voice(std::uint64_t id, const AudioClipPtr& clip, double offset,
               const VoiceParams& params) override {
        auto it = voices_.find(id);
        if (it != voices_.end()) {
            apply(it->second, params, false);
            it->second.seen = true;
            return;
        }
        ALuint source = acquireSource();
        if (!source) return;  // out of voices: the sound is skipped, its timing is not
        // Stored as seen, so the endFrame() of this same frame keeps it.
        Voice v{source, clip, true, params};
        alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
        attachFilter(source);
        // A recycled source still carries the settings of its previous voice, so everything is
        // sent, changed or not.
        apply(v, params, true);
        double length = clip->length();
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::clamp(offset, 0.0, length)));
        // A voice that begins paused is only prepared here; apply() starts it when the paused flag
        // later turns false.
        if (!params.paused) alSourcePlay(source);
        voices_.emplace(id, std::move(v));
    }

    // Unknown ids are ignored: the voice may never have got a source, or endFrame() may already
    // have released it.
    void stop(std::uint64_t id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        release(it->second);
        voices_.erase(it);
    }

    // A mark and sweep: voice() marks what is still wanted, and this clears the marks for the next
    // frame and releases unmarked voices. It must therefore run after all voice() calls of the
    // frame.
    void endFrame() override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            if (v.seen) {
                v.seen = false;
                ++it;
                continue;
            }
            // Starts as stopped, so a failed query releases the voice. A paused voice nobody names
            // is released too, since only AL_PLAYING earns the extra time.
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // An ended sound plays its last samples out; a loop that stopped being
            // named was cut by its source.
            if (!v.applied.loop && state == AL_PLAYING) {
                ++it;
                continue;
            }
            release(v);
            it = voices_.erase(it);
        }
        if (++frames_ % kBufferPurgeInterval == 0) purgeBuffers();
    }

    // A frame is one left and one right float, so a span of 960 floats asks for 480 frames.
    bool render(std::span<float> out) override {
        if (!render_) return false;
        alcMakeContextCurrent(context_);
        render_(device_, out.data(), static_cast<ALCsizei>(out.size() / 2));
        return true;
    }

  private:
    struct Voice {
        ALuint source;
        AudioClipPtr clip;  // keeps the buffer's clip alive while it sounds
        bool seen;
        // What the source was last told; apply() compares against it.
        VoiceParams applied;
    };
    // The weak pointer lets the cache notice that a clip has died without keeping it alive.
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint name;
    };

    // Sends only what differs from the last applied values, or everything but the pause state when
    // forced.
    void apply(Voice& v, const VoiceParams& p, bool force) {
        VoiceParams& a = v.applied;
        ALuint s = v.source;
        if (force || p.gain != a.gain) alSourcef(s, AL_GAIN, p.gain);
        if (force || p.pitch != a.pitch) alSourcef(s, AL_PITCH, p.pitch);
        if (force || p.loop != a.loop) alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        // A flat voice is listener-relative at the origin with no rolloff, so neither movement nor
        // distance changes it.
        if (force || p.spatial != a.spatial) {
            alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
            alSourcef(s, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
        }
        // A switch between flat and 3D changes what the coordinates are relative to, so the
        // position is sent again even if it did not move.
        if (force || p.spatial != a.spatial || p.position != a.position) {
            ALfloat pos[3] = {0, 0, 0};
            if (p.spatial) toAl(p.position, pos);
            alSourcefv(s, AL_POSITION, pos);
        }
        if (force || p.minDistance != a.minDistance || p.maxDistance != a.maxDistance) {
            alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
            alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
        }
        // Skipped when forced, because voice() decides itself whether a new source starts.
        if (!force && p.paused != a.paused) {
            if (p.paused)
                alSourcePause(s);
            else
                alSourcePlay(s);
        }
        a = p;
    }

    void attachFilter(ALuint source) {
        if (!filter_) return;
        alSourcei(source, AL_DIRECT_FILTER,
                  filterOn_ ? static_cast<ALint>(filter_) : AL_FILTER_NULL);
    }

    // Reuses an idle source before generating one, up to kMaxSources. Returns 0 when none can be
    // had, which is never a valid source name.
    ALuint acquireSource() {
        if (!freeSources_.empty()) {
            ALuint s = freeSources_.back();
            freeSources_.pop_back();
            return s;
        }
        ALuint s = 0;
        if (sourceCount_ < kMaxSources) {
            // Clears any older error, so the check below reflects alGenSources alone.
            alGetError();
            alGenSources(1, &s);
            if (alGetError() == AL_NO_ERROR)
                ++sourceCount_;
            else
                s = 0;
        }
        if (!s && !reportedFull_) {
            log::warning("Audio", "all " + std::to_string(sourceCount_) +
                                      " voices are busy; further sounds are skipped");
            reportedFull_ = true;
        }
        return s;
    }

    // Detaching the buffer is what allows purgeBuffers() to delete it later. The caller must also
    // erase the voice, or the source could end up serving two.
    void release(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        freeSources_.push_back(v.source);
    }

    // Uploads a clip on first use and returns the same buffer name afterwards, so voices playing
    // one clip share its samples.
    ALuint bufferFor(const AudioClipPtr& clip) {
        auto it = buffers_.find(clip->id());
        if (it != buffers_.end()) return it->second.name;
        ALuint name = 0;
        alGenBuffers(1, &name);
        auto rate = static_cast<ALsizei>(clip->sampleRate());
        if (clip->format() == AudioClip::Format::pcm16) {
            auto s = clip->pcm16Samples();
            alBufferData(name, AL_FORMAT_MONO16, s.data(), static_cast<ALsizei>(s.size_bytes()),
                         rate);
        } else if (floatBuffers_) {
            auto s = clip->floatSamples();
            alBufferData(name, AL_FORMAT_MONO_FLOAT32, s.data(),
                         static_cast<ALsizei>(s.size_bytes()), rate);
        } else {
            // Without float support the samples are converted to 16 bits: 0.5 becomes 16383
            // (truncated), and 1.7 is clamped and becomes 32767.
            std::vector<std::int16_t> pcm(clip->sampleCount());
            for (std::size_t i = 0; i < pcm.size(); ++i)
                pcm[i] =
                    static_cast<std::int16_t>(std::clamp(clip->sample(i), -1.0f, 1.0f) * 32767);
            alBufferData(name, AL_FORMAT_MONO16, pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), rate);
        }
        buffers_.emplace(clip->id(), Buffer{clip, name});
        return name;
    }

    // An expired clip cannot belong to a live voice, since each voice holds a shared pointer to
    // its clip.
    void purgeBuffers() {
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.name);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    ALCdevice* device_;
    ALCcontext* context_;
    LPALCRENDERSAMPLESSOFT render_;  // set for the loopback device only
    Efx efx_;
    // 0 means there is no EFX, and the low-pass calls do nothing.
    ALuint filter_ = 0;
    bool filterOn_ = false;
    bool floatBuffers_ = false;
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::unordered_map<std::uint64_t, Buffer> buffers_;
    std::vector<ALuint> freeSources_;
    // Sources generated so far, busy and idle; it never falls, because released sources are kept
    // for reuse.
    int sourceCount_ = 0;
    bool reportedFull_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> openDeviceBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log::warning("Audio", "no sound device opens; playing silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        log::warning("Audio", "the sound device refused a context; playing silently");
        alcCloseDevice(device);
        return nullptr;
    }
    // The null render function marks this as the device backend: name() reports "openal" and
    // render() returns false.
    return std::make_unique<OpenAlBackend>(device, context, nullptr);
}

std::unique_ptr<AudioBackend> openLoopbackBackend(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        log::warning("Audio", "no ALC_SOFT_loopback; playing silently");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // A missing entry point leaves the device null, so it shares the failure path below with a
    // refused device or format.
    ALCdevice* device = open && supported && render ? open(nullptr) : nullptr;
    if (!device || !supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        log::warning("Audio", "the loopback device cannot render stereo float at " +
                                  std::to_string(sampleRate) + " Hz; playing silently");
        if (device) alcCloseDevice(device);
        return nullptr;
    }
    // Key and value pairs ended by a 0. They repeat the format checked above, and render() relies
    // on it for its two floats per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        log::warning("Audio", "the loopback device refused a context; playing silently");
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context, render);
}

}  // namespace ob
