#pragma once
// A door that opens while the player stands in its trigger and closes when the
// player leaves: the animator's bool "open" drives the leaf, the clip sounds once.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ob {
class Animator;
class AudioSource;
}  // namespace ob

namespace ob::game {

class animDoor : public Component {
  public:
    AudioClipPtr open;     // sounds on every opening and closing
    Ref<Animator> anm;     // the object's own animator when unset
    Ref<AudioSource> ads;  // the object's own source when unset

    void Doorstate(bool openn);

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace ob::game
