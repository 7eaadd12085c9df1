/*
 * Passes global volume and pause calls to the current engine's AudioSystem, and registers each
 * listener component with its own engine's system while it is enabled.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ob {
namespace {

AudioSystem* currentSystem() {
    if (!Engine::hasCurrent()) return nullptr;
    AudioSystem* sys = Engine::current().system<AudioSystem>();
    // Static, so the warning appears once per process however often volume or pause is used.
    static bool reported = false;
    if (!sys && !reported) {
        log::warning("AudioListener", "no AudioSystem in the engine; volume and pause ignored");
        reported = true;
    }
    return sys;
}

}  // namespace

void AudioListener::setVolume(float volume) {
    if (AudioSystem* sys = currentSystem()) sys->setListenerVolume(volume);
}

float AudioListener::volume() {
    AudioSystem* sys = currentSystem();
    // Without a system the volume reads as full and, below, pause as false, matching setters that
    // did nothing.
    return sys ? sys->listenerVolume() : 1.0f;
}

void AudioListener::setPause(bool paused) {
    if (AudioSystem* sys = currentSystem()) sys->setPaused(paused);
}

bool AudioListener::pause() {
    AudioSystem* sys = currentSystem();
    return sys && sys->paused();
}

void AudioListener::onEnable() {
    if (AudioSystem* sys = engine().system<AudioSystem>()) sys->addListener(*this);
}

void AudioListener::onDisable() {
    if (AudioSystem* sys = engine().system<AudioSystem>()) sys->removeListener(*this);
}

}  // namespace ob
