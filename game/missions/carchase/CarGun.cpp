/*
 * Runs the mission from the turret: it turns drags into rotation, the fire toggle into a repeating
 * shot, and contacts into rammings or the win. awake reads the saved settings and, in survival,
 * fills the road; start then finds the car and camera, builds the damage message from the value
 * awake stored, and arms the bumper. Contacts from the trigger and from solid collisions both go
 * through meet. A run ends in GameOver, which clears isPlaying, and after that neither the fire
 * button nor the gate has an effect.
 */
#include "game/missions/carchase/CarGun.h"

#include <cmath>

#include "game/missions/carchase/zombieCarChase.h"
#include "game/player/FixedTouchField.h"
#include "game/player/StressReceiver.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "game/records/SaveRecords.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/BGMPlayer.h"
#include "game/weapons/BulletScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleBody.h"
#include "platform/vehicle/VehicleDriver.h"

namespace ob::game {

namespace {
constexpr const char* kTag = "CarGun";
constexpr const char* kFiringName = "firing";
}  // namespace

// awake keeps the result in init, and start packs it into damageInfo, the message that takeDamage
// raises for each strike. A saved value outside the known difficulties counts as the hardest.
int CarGun::strikeDamage(int difficulty) {
    switch (static_cast<Difficulty>(difficulty)) {
        case Difficulty::easy:
            return 1;
        case Difficulty::med:
            return 2;
        default:
            return 3;
    }
}

// ---- set-up -------------------------------------------------------------------

void CarGun::awake() {
    const save::SaveStore& store = save::store();
    std::optional<controls> layout = loadControls(store);
    // Without a saved control layout the sensitivity is 1.
    sens = layout ? layout->sensitivity : 1.0f;
    Time::setTimeScale(1);
    init = strikeDamage(static_cast<int>(store.load<Difficulty>(keys::difficulty)));
    survival = store.load<bool>(keys::survival);
    if (!survival) return;
    startSequence("reinforcement", reinforcement());
    // The story's zombies and gate go dark in survival; an active gate would end the run when the
    // car reached it.
    if (holder) holder->setActive(false);
    if (finish) finish->setActive(false);
    if (hudDmg) hudDmg->SetUp(kSurvivalHealth, kSurvivalHealth);
    // curzoms counts attempts, not living zombies, so the loop ends after 22 rounds even if a
    // spawn fails.
    while (curzoms < kSurvivalCrowd) {
        spawnSurvivalZombie();
        ++curzoms;
    }
}

Sequence CarGun::reinforcement() {
    co_await wait(kReinforcementDelay);
    spawnSurvivalZombie();
}

void CarGun::spawnSurvivalZombie() {
    if (!zomb || instpos.empty()) {
        log::warning(kTag, "No survival zombie or spawn point.");
        return;
    }
    // The upper bound must be exclusive here, as the result is used directly as an index; the test
    // above rules out an empty list.
    const Ref<GameObject>& point = instpos[Random::range(0, static_cast<int>(instpos.size()))];
    if (!point) return;
    GameObject* copy =
        engine().instantiate(*zomb, point->transform().position(), kIdentity, holdersur.get());
    // The template is inactive and so is its copy until this call.
    if (copy) copy->setActive(true);
}

void CarGun::start() {
    norm = {1, 1, 1, 1};
    pressed = {1, 0.8235294f, 0, 1};
    if (GameObject* cam = engine().findWithTag("MainCamera")) mainCam = cam;
    if (VehicleDriver* driver = carai.get()) driver->setEnabled(true);
    // The panel covers the whole screen when built. Moving its left edge by half its width leaves
    // the right half: on a 1920-unit canvas the edge goes from 0 to 960. Running this twice would
    // halve it again.
    if (ui::Image* look = panel.get())
        if (auto* rt = look->gameObject().getComponent<ui::RectTransform>())
            rt->setOffsetMin({rt->offsetMin().x + rt->rectSize().x / 2, rt->offsetMin().y});
    // The speed test in ram needs this body; without it no zombie is ever rammed.
    vec = gameObject().getComponentInParent<VehicleBody>();
    if (!vec) log::warning(kTag, "No vehicle above the turret.");
    // The gun's sound sits on the part that turns, so its object serves as the turret; without it,
    // drags turn nothing.
    if (aud) turret = &aud->gameObject();
    damageInfo = bl_DamageInfo(static_cast<float>(init));
    startSequence("collider", enableCollider());
    BGMPlayer* music = BGMPlayer::thisone.get();
    if (music && music->thisAud) {
        music->thisAud->setClip(bgmusic);
        music->thisAud->setVolume(kMusicVolume);
    }
    BGMPlayer::checkBGM();
}

Sequence CarGun::enableCollider() {
    co_await wait(kColliderDelay);
    // Until now the bumper was off, so nothing the car touches in its first moment counts as a
    // ramming or a finish.
    if (auto* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(true);
}

void CarGun::onEnable() {
    // The listener captures this, so onDisable has to remove it by the stored id; otherwise the
    // event would go on calling a disabled or destroyed controller.
    coinListener_ = bl_DamageDelegate::increaseCoin.add([this](int z) { zombdie(z); });
}

void CarGun::onDisable() {
    bl_DamageDelegate::increaseCoin.remove(coinListener_);
}

// ---- every frame ----------------------------------------------------------------

void CarGun::update() {
    FixedTouchField* field = ft.get();
    if (!field) return;
    if (field->Pressed && Tut && Tut->activeSelf()) Tut->setActive(false);
    // Only the heading changes, never the pitch. A 30-pixel drag at sensitivity 1 turns the gun 30
    // / 3 = 10 degrees. The drag is a distance, not a rate, so it is not multiplied by the frame
    // time.
    if (GameObject* t = turret.get())
        t->transform().rotate({0, sens * (field->TouchDist.x / kTouchDivisor), 0});
}

// ---- firing ------------------------------------------------------------------------

void CarGun::shouldFire() {
    if (!isPlaying) return;  // the button of a finished run, still under a finger
    setFire(!fire);
}

// The flag, muzzle light, button colour and firing sequence change together here, so fire should
// not be set elsewhere.
void CarGun::setFire(bool on) {
    fire = on;
    if (bulletLight) bulletLight->setActive(fire);
    if (fire) {
        startSequence(kFiringName, firing());
        if (shootbtn) shootbtn->color = pressed;
    } else {
        // Every sequence of the controller stops, the survival reinforcement among them.
        stopAllSequences();
        if (shootbtn) shootbtn->color = norm;
    }
}

// The loop has no exit of its own and runs until setFire(false) stops it. The first shot comes at
// once, the next ones 0.1 s apart, about ten a second.
Sequence CarGun::firing() {
    for (;;) {
        fireOnce();
        co_await wait(kFireInterval);
    }
}

void CarGun::fireOnce() {
    if (ParticleSystem* flash = bulletParticle.get()) {
        flash->play();
        for (ParticleSystem* p : flash->gameObject().getComponentsInChildren<ParticleSystem>())
            p->play();
    }
    if (AudioSource* gun = aud.get()) gun->play();
    GameObject* muzzle = bulletTransform.get();
    // Flash and sound have already played, so a gun without bullet or muzzle still looks and
    // sounds as if it fired.
    if (!bullet || !muzzle) return;
    const Transform& at = muzzle->transform();
    GameObject* shot = engine().instantiate(*bullet, at.position(), at.rotation(), muzzle);
    if (!shot) return;
    shot->setActive(true);
    // Overrides whatever damage the template carries. A copy without a BulletScript is left as it
    // is.
    if (auto* b = shot->getComponent<BulletScript>()) b->dmg = kBulletDamage;
}

// ---- strikes, rammings and the finish ---------------------------------------------------

void CarGun::takeDamage() {
    bl_DamageDelegate::OnDamageEvent.raise(damageInfo);
    if (GameObject* cam = mainCam.get())
        if (auto* shake = cam->getComponent<StressReceiver>()) shake->InduceStress(kRamStress);
}

void CarGun::onCollisionEnter(const Collision& c) {
    if (c.collider) meet(*c.collider);
}

void CarGun::onTriggerEnter(Collider& other) {
    meet(other);
}

// Decides by tag alone, so a zombie's collider must sit on an object tagged CarZombie, and other
// objects are ignored.
void CarGun::meet(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag("CarZombie")) {
        ram(o);
    } else if (o.compareTag("Finish")) {
        win();
    }
}

void CarGun::ram(GameObject& zombie) {
    VehicleBody* car = vec.get();
    // The absolute value lets a reversing car ram too. The limit itself does not count: at exactly
    // 30 km/h nothing happens, at 31 it does.
    if (!car || std::abs(car->speedKmh()) <= kRamSpeedKmh) return;
    auto* z = zombie.getComponentInParent<zombieCarChase>();
    // A zombie already dead costs the car nothing, so running over a body or touching it again
    // does no second damage.
    if (!z || z->death) return;
    takeDamage();
    z->decHealth(true);
}

void CarGun::win() {
    if (!isPlaying) return;  // the gate's second collider, or a finish after a death
    if (holder) holder->setActive(false);
    if (finish) finish->setActive(false);
    const save::SaveStore& store = save::store();
    // Progress is only ever raised: a saved 3 becomes 4, while 4 or more stays untouched when the
    // mission is replayed.
    if (store.load<int>(keys::unlockedlevels) <= kUnlockedAfterWin - 1)
        store.save(keys::unlockedlevels, kUnlockedAfterWin);
    if (hudDmg) hudDmg->gameOver(false);
    GameOver(false);
}

void CarGun::GameOver(bool die) {
    // Stops the shots while the run is being closed. setFire does not look at isPlaying, so it
    // works from here at any time.
    if (fire) setFire(false);
    BGMPlayer* music = BGMPlayer::thisone.get();
    // Only a lost run halts the car and clears the road; after a win the truck keeps driving
    // behind the summary.
    if (die) {
        if (vec) vec->setEnabled(false);
        if (carai) carai->setEnabled(false);
        if (holder) holder->setActive(false);
        if (finish) finish->setActive(false);
    }
    if (music && music->thisAud) music->thisAud->setVolume(die ? kMusicVolumeLost : 1.0f);
    // The summary's buttons are all that is left to press.
    if (controlsCanvas) controlsCanvas->setActive(false);
    if (gameovr) gameovr->setActive(true);
    // From here on shouldFire and win return at once, so a late tap or a second contact with the
    // gate cannot reopen the run.
    isPlaying = false;
}

// The amount is ignored: each event brings one new zombie, which keeps the survival crowd at its
// size. In the story the event changes nothing here.
void CarGun::zombdie(int) {
    if (survival) spawnSurvivalZombie();
}

// ---- pause ----------------------------------------------------------------------------

void CarGun::paus() {
    if (pause) pause->setActive(true);
    // Scale 0 freezes scaled time for the whole game, not just this object, and it stays so until
    // something sets it back to 1.
    Time::setTimeScale(0);
}

}  // namespace ob::game
