// PlayerMovementScript: damage reports, the low-health effect and the saved
// vibration setting.
#include "game/player/PlayerContracts.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveRecords.h"
#include "game/records/bl_DamageDelegate.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/save/SaveStore.h"

namespace ob::game {

namespace {
// The master low-pass cutoff: open normally, muffled at low health (Hz).
constexpr float kOpenCutoffHz = 22000;
constexpr float kLowHealthCutoffHz = 500;
// How fast the cutoff opens again after recovery, Hz per second.
constexpr float kCutoffRecoveryRate = 5000;
constexpr int kHitVibrationMs = 100;

void playRandomOnce(const Ref<AudioSource>& source, const ClipSet& clips) {
    if (!source || clips.empty()) return;
    const AudioClipPtr& clip = clips[Random::range(0, static_cast<int>(clips.size()))];
    if (clip) source->playOneShot(clip);
}
}  // namespace

void PlayerMovementScript::takeDamage(float damage, GameObject* sender) {
    if (dead) return;
    vibrate(kHitVibrationMs);
    damageInfo.Damage = damage;
    damageInfo.Sender = sender;
    if (sender) {
        bl_IndicatorInfo info(sender->transform().position());
        info.Sender = sender;
        bl_DamageDelegate::OnIndicator.raise(info);
    }
    bl_DamageDelegate::OnDamageEvent.raise(damageInfo);
    playRandomOnce(_hitSound, hurtsounds);
    // Burns hurt without a blow's thud.
    if (!sender || !sender->compareTag("Fire")) playRandomOnce(_jumpSound, punchsound);
}

void PlayerMovementScript::takeDamage(float damage) {
    // A blast has no sender: the record keeps the last one and no arrow shows.
    if (dead) return;
    vibrate(kHitVibrationMs);
    damageInfo.Damage = damage;
    bl_DamageDelegate::OnDamageEvent.raise(damageInfo);
    playRandomOnce(_hitSound, hurtsounds);
    playRandomOnce(_jumpSound, punchsound);
}

void PlayerMovementScript::increase_health(int inc) {
    maxhealth += inc;
    if (hudDamageManager) hudDamageManager->SetUp(maxhealth, maxhealth);
}

void PlayerMovementScript::lowhealth(bool islow) {
    if (islow) {
        if (mainaudiomixer) mainaudiomixer->setFloat("Pitch", kLowHealthCutoffHz);
        if (_freakingZombiesSound) {
            _freakingZombiesSound->setClip(lowlife);
            _freakingZombiesSound->setLoop(true);
            if (lowlife) _freakingZombiesSound->play();
        }
        canchangepitch = false;
        return;
    }
    if (_freakingZombiesSound) {
        _freakingZombiesSound->setClip(recovered);
        _freakingZombiesSound->setLoop(false);
        if (recovered) _freakingZombiesSound->play();
    }
    canchangepitch = true;
}

void PlayerMovementScript::recoverPitch(float dt) {
    if (!mainaudiomixer || !canchangepitch) return;
    float cutoff = kOpenCutoffHz;
    mainaudiomixer->getFloat("Pitch", cutoff);
    if (cutoff < kOpenCutoffHz) mainaudiomixer->setFloat("Pitch", cutoff + dt * kCutoffRecoveryRate);
}

void PlayerMovementScript::vibrate(int milliseconds) {
    if (vibration && vibrateDevice) vibrateDevice(milliseconds);
}

void PlayerMovementScript::checkVib() {
    std::optional<settings> s = loadSettings(save::store());
    vibration = s && s->vibration;
    if (PlayerWeapons* w = weapons())
        w->gunvibration();
    else
        log::warning("PlayerMovementScript", "Missing weapon inventory.");
}

}  // namespace ob::game
