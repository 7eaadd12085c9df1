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
// The master low-pass cutoff at low health (Hz); fully open is the mixer's maximum.
constexpr float kLowHealthCutoffHz = 500;
// How fast the cutoff opens again after recovery, Hz per second.
constexpr float kCutoffRecoveryRate = 5000;
constexpr int kHitVibrationMs = 100;

// The clip and loop flag are set even when the clip is null; only the play call is skipped then.
void playOn(const Ref<AudioSource>& source, const AudioClipPtr& clip, bool loop) {
    if (!source) return;
    source->setClip(clip);
    source->setLoop(loop);
    if (clip) source->play();
}
}  // namespace

void PlayerMovementScript::playOneOf(const Ref<AudioSource>& source, const ClipSet& clips) {
    if (!source || clips.empty()) return;
    // The upper bound must be exclusive, since the result indexes the set directly: three clips
    // give 0, 1 or 2.
    const AudioClipPtr& clip = clips[Random::range(0, static_cast<int>(clips.size()))];
    if (clip) source->playOneShot(clip);
}

void PlayerMovementScript::takeDamage(float damage, GameObject* sender) {
    if (dead) return;
    vibrate(kHitVibrationMs);
    // Set before reportDamage runs, because that sends the shared record and fills in only the
    // amount. A null sender clears the previous one here.
    damageInfo.Sender = sender;
    if (sender) {
        bl_IndicatorInfo info(sender->transform().position());
        info.Sender = sender;
        bl_DamageDelegate::OnIndicator.raise(info);
    }
    // Burns hurt without a blow's thud.
    reportDamage(damage, !sender || !sender->compareTag("Fire"));
}

void PlayerMovementScript::takeDamage(float damage) {
    // A blast has no sender: the record keeps the last one and no arrow shows.
    if (dead) return;
    vibrate(kHitVibrationMs);
    reportDamage(damage, true);
}

void PlayerMovementScript::reportDamage(float damage, bool thud) {
    damageInfo.Damage = damage;
    bl_DamageDelegate::OnDamageEvent.raise(damageInfo);
    playOneOf(_hitSound, hurtsounds);
    if (thud) playOneOf(_jumpSound, punchsound);
}

// Hands the HUD the new total for both arguments: a maximum of 100 raised by 50 sends 150 and 150.
void PlayerMovementScript::increase_health(int inc) {
    maxhealth += inc;
    if (hudDamageManager) hudDamageManager->SetUp(maxhealth, maxhealth);
}

// Entering low health drops the cutoff at once and holds it by clearing canchangepitch. Leaving it
// only sets the flag, and recoverPitch then opens the filter step by step. Both sounds use one
// source, so the recovered clip takes the place of the looping heartbeat.
void PlayerMovementScript::lowhealth(bool islow) {
    if (islow) {
        if (mainaudiomixer) mainaudiomixer->setFloat("Pitch", kLowHealthCutoffHz);
        playOn(_freakingZombiesSound, lowlife, true);
        canchangepitch = false;
        return;
    }
    playOn(_freakingZombiesSound, recovered, false);
    canchangepitch = true;
}

void PlayerMovementScript::recoverPitch(float dt) {
    if (!mainaudiomixer || !canchangepitch) return;
    // Starting at the maximum means a read that leaves the value alone counts as fully open, and
    // nothing is written.
    float cutoff = AudioMixer::kMaxCutoffHz;
    mainaudiomixer->getFloat("Pitch", cutoff);
    // A 0.02 s step adds 100 Hz, so 500 becomes 600. Once the value reaches the maximum, this test
    // ends the writes.
    if (cutoff < AudioMixer::kMaxCutoffHz)
        mainaudiomixer->setFloat("Pitch", cutoff + dt * kCutoffRecoveryRate);
}

void PlayerMovementScript::vibrate(int milliseconds) {
    if (vibration && vibrateDevice) vibrateDevice(milliseconds);
}

void PlayerMovementScript::checkVib() {
    std::optional<settings> s = loadSettings(save::store());
    // Without saved settings vibration stays off.
    vibration = s && s->vibration;
    if (PlayerWeapons* w = weapons())
        w->gunvibration();
    else
        log::warning("PlayerMovementScript", "Missing weapon inventory.");
}

}  // namespace ob::game
