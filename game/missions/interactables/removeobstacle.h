#pragma once
// A locked barricade bought open with mission gold. Clearing it opens the spawn
// area `areacode` for the mission at once (ZombieRecord::Unlockarea), bursts its
// effect, drops the barricade and removes the whole obstacle 2.7 s later.
#include <string>

#include "game/player/PlayerContracts.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace ob {
class AudioSource;
}

namespace ob::game {

class removeobstacle : public Component, public ObstaclePurchase {
  public:
    // ---- settings ----
    Ref<GameObject> lockIcon;          // shown while locked
    Ref<GameObject> thunderParticles;  // the burst effect, hidden until cleared
    int areacode = 0;                  // the spawn area it opens
    int goldneed = 1000;               // price in gold
    Ref<AudioSource> ads;              // the clearing sound; the object's own source when unset

    static constexpr double kEffectTime = 1.0;   // game seconds the burst effect stays
    static constexpr double kRemovalWait = 1.7;  // further game seconds before the obstacle goes

    std::string promptText() const;
    bool locked() const;

    // The clear sequence, started by name as "dest".
    Sequence dest();

    // ---- ObstaclePurchase ----
    int goldNeeded() const override { return goldneed; }
    void startClearing() override;

    // ---- engine callbacks ----
    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void openArea();
    void burst();
};

}  // namespace ob::game
