/*
 * Runs a purchase as one sequence: wind-up, spin, offer, then back to idle. canretry is false from
 * the start of Go() until resetToIdle(), and switchgun is true only during the offer, when r names
 * the gun on show. The offer ends either by its timer or by ChangedGun(), and both finish in
 * resetToIdle().
 */
#include "game/missions/interactables/GunMachine.h"

#include "game/missions/interactables/PlayerContact.h"
#include "game/player/PlayerMovementScript.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

namespace {
constexpr const char* kTag = "GunMachine";
constexpr double kFirstStep = 0.05;  // real seconds per icon at full speed
}  // namespace

void GunMachine::awake() {
    if (!ads) ads = gameObject().getComponent<AudioSource>();
}

void GunMachine::start() {
    // The scene sets the strip's looks after creation; the idle one shows first.
    showBackground(0);
}

void GunMachine::onTriggerEnter(Collider& other) {
    if (PlayerMovementScript* player = playerTouching(other)) {
        script = player;
        player->EnableActionButton(&gameObject(), kPrompt);
    }
}

void GunMachine::onTriggerExit(Collider& other) {
    if (PlayerMovementScript* player = playerTouching(other))
        player->EnableActionButton(&gameObject(), "");
}

void GunMachine::spin() {
    startSequence("Go", Go());
}

int GunMachine::weaponCount() const {
    return static_cast<int>(sprites.size());
}

// Thresholds are checked from the latest down so that the slowest match wins; before 2 s the step
// passed in is kept. They do not scale with tim, so a spin shorter than 2 s never slows.
double GunMachine::stepAfter(double t, double step) {
    if (t >= 3.6) return 0.3;
    if (t >= 3) return 0.2;
    if (t >= 2) return 0.1;
    return step;
}

Sequence GunMachine::Go() {
    canretry = false;
    if (gear) gear->play();
    if (ads && gearaud) ads->playOneShot(gearaud);
    // The spin runs on real time so the show keeps its pace whatever the time scale.
    co_await waitReal(kGearWindUp);

    if (ads && spinaud) ads->playOneShot(spinaud);
    showIcon(true);
    if (weaponCount() == 0) log::warning(kTag, "No weapon icons to spin.");
    double t = 0, step = kFirstStep;
    int x = 1;
    while (t < tim) {
        // The clock moves before the wait, so the last icon still gets its full step on screen
        // even when t has passed tim.
        t += step;
        drawIcon(x);
        co_await waitReal(step);
        step = stepAfter(t, step);
    }

    switchgun = true;
    showGun(r, true);
    if (gunHolder) gunHolder->play();
    co_await wait(kOfferTime);
    resetToIdle();  // the offer lapsed; the spin's gold is not returned
}

void GunMachine::drawIcon(int& backgroundIndex) {
    r = Random::range(0, weaponCount());
    if (img && r < weaponCount()) img->setMesh(sprites[r]);
    showBackground(backgroundIndex);
    // Entry 0 is the idle look: the spin cycles through the others.
    ++backgroundIndex;
    // With four looks the strip runs 1, 2, 3, 1; with only one, the index stays at 1 and
    // showBackground() ignores it.
    if (backgroundIndex >= static_cast<int>(bgsprites.size())) backgroundIndex = 1;
}

void GunMachine::ChangedGun() {
    // Stopping comes first: an expiry left waiting would later reset the machine in the middle of
    // another spin or offer. The name must match the one given in spin().
    stopSequence("Go");
    resetToIdle();
}

void GunMachine::resetToIdle() {
    showGun(r, false);
    showIcon(false);
    switchgun = false;
    showBackground(0);
    canretry = true;
}

void GunMachine::showBackground(int index) {
    if (background && index >= 0 && index < static_cast<int>(bgsprites.size()))
        background->setSharedMaterial(bgsprites[index]);
}

void GunMachine::showGun(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(guns.size()) || !guns[index]) {
        // Hiding a missing gun stays silent; only an offer that cannot be shown is logged.
        if (shown) log::warning(kTag, "Missing display gun " + std::to_string(index) + ".");
        return;
    }
    guns[index]->setActive(shown);
}

void GunMachine::showIcon(bool shown) {
    if (img) img->gameObject().setActive(shown);
}

}  // namespace ob::game
