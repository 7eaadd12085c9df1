#pragma once
// A headless engine with an AudioSystem and one object carrying a source.
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace ob::test {

class AudioScene : public EngineFixture {
  protected:
    explicit AudioScene(AudioOptions options = {}) {
        audio = &engine->addSystem<AudioSystem>(*engine, options);
        loadScene([this](Scene& s) {
            GameObject& o = s.create("Speaker");
            source = &o.addComponent<AudioSource>();
        });
    }

    // Frames run (of kFrame) until the source stops playing; -1 if it is still
    // playing after `limit` frames.
    int framesUntilSilent(int limit = 2000) {
        for (int n = 0; n < limit; ++n) {
            if (!source->isPlaying()) return n;
            frames(1);
        }
        return source->isPlaying() ? -1 : limit;
    }

    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

// A clip of `seconds` whose length is exact (1000 samples a second).
inline AudioClipPtr clipOf(double seconds) {
    return AudioClip::silence("test", seconds, 1000);
}

}  // namespace ob::test
