#include "game/player/TraumaInducer.h"

#include "game/player/StressReceiver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace ob::game {

void TraumaInducer::start() {
    startSequence("induce", induce());
}

Sequence TraumaInducer::induce() {
    co_await wait(Delay);
    playParticles();
    shakeReceivers();
}

void TraumaInducer::shakeReceivers() {
    Vec3 source = transform().position();
    for (StressReceiver* receiver : engine().findObjectsOfType<StressReceiver>()) {
        float d = glm::distance(source, receiver->transform().position());
        if (d > Range) continue;
        // Falls off with the square of the distance ratio: full at the source, none at the range.
        float ratio = Range > 0 ? clamp01(d / Range) : 0.0f;
        receiver->InduceStress((1 - ratio * ratio) * MaximumStress);
    }
}

void TraumaInducer::playParticles() {
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>()) p->play();
}

}  // namespace ob::game
