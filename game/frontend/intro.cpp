/*
 * Runs the boot scene: it starts loading the main menu in the background, sets up saves, ads and
 * purchases, then flickers a light until a shot ends it and the menu is let in. Presses and the
 * flicker sequence meet in the shot flag, which touchShot sets and flicker reads between its
 * waits.
 */
#include "game/frontend/intro.h"

#include "game/frontend/ProductCatalog.h"
#include "game/records/SaveKeys.h"
#include "game/records/SaveRecords.h"
#include "game/scenes/SceneIndex.h"
#include "platform/ads/Ads.h"
#include "platform/ads/PlacementAds.h"
#include "platform/ads/UnitAds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/purchases/Store.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/save/SaveStore.h"

namespace ob::game {
namespace {

constexpr float kShotDepth = 1.3f;    // metres in front of the camera
constexpr float kShotWallX = 125.0f;  // the boot scene's back wall, where impacts land
constexpr float kMinPhase = 0.03f;    // seconds, one on or off phase of the flicker
constexpr float kMaxPhase = 0.12f;
constexpr float kDarkGap = 0.05f;  // seconds between an off phase and the next on
constexpr float kShotFlashSeconds = 0.4f;
constexpr float kMenuDelaySeconds = 1.5f;  // game time after the shot, before the menu

const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kBlack{0, 0, 0, 1};

}  // namespace

void intro::restoreadfree() {
    save::store().save(keys::ads, false);
}

void intro::start() {
    asy = engine().loadSceneAsync(kMainMenuScene);
    // Holds the loaded menu back; otherwise it could take over in the middle of the flicker.
    asy->setAllowSceneActivation(false);
    if (oth) {
        // This is the shared material, so setLight changes every object that uses it.
        if (auto* renderer = oth->getComponent<MeshRenderer>()) mt = renderer->sharedMaterial();
    }
    if (!mt) log::warning("intro", "Missing light material.");

    // Comes before the store is set up, because a restored purchase writes to the save.
    save::configure(gameSaveConfig());

    ads::Ads& ads = ads::Ads::of(engine());
    ads.placement().initialize(ads.settings().gameId, false);
    ads.unit().initialize();

    purchases::Store& store = purchases::Store::of(engine());
    Ref<intro> self = this;
    // The listener is added before initialize so that a restore reported during it isn't missed.
    store.onRestored.add([self](const purchases::Product& p) {
        if (self && p.id == kAdRemovalProductId) self->restoreadfree();
    });
    store.initialize(productCatalog());

    startSequence("flicker", flicker());
}

void intro::setLight(bool on) {
    if (mt) mt->setColor("_EmissionColor", on ? kWhite : kBlack);
    if (main) main->setActive(on);
}

Sequence intro::flicker() {
    co_await endOfFrame();
    auto* hum = gameObject().getComponent<AudioSource>();
    if (hum) hum->play();
    float T = 0;
    while (true) {
        float t = Random::range(kMinPhase, kMaxPhase);
        T += t;
        setLight(true);
        co_await waitReal(t);

        T += Random::range(kMinPhase, kMaxPhase);
        setLight(false);
        // Tested on both sides of the dark gap, so a tap during either wait ends the flicker
        // without another lit phase.
        if (shot) break;
        co_await waitReal(kDarkGap);
        if (shot || T >= kFlickerSeconds) break;
    }
    setLight(true);
    if (bulletsound) bulletsound->setActive(true);
    co_await waitReal(kShotFlashSeconds);

    setLight(false);
    // Without a tap the scene fires its own bullet; after a tap, touchShot has already placed one.
    if (!shot && bullet) bullet->setActive(true);
    if (hum) hum->stop();
    co_await wait(kMenuDelaySeconds);
    asy->setAllowSceneActivation(true);
}

void intro::onPointerDown(const PointerEvent& e) {
    // The first press only arms the scene; shots begin with the second.
    if (first) touchShot(e.position);
    first = true;
}

void intro::touchShot(Vec2 screenPoint) {
    if (bulletsound) {
        bulletsound->setActive(true);
        if (auto* sound = bulletsound->getComponent<AudioSource>()) sound->play();
    }
    // Set before the camera and bullet checks, so the flicker ends even if no bullet can be
    // placed.
    shot = true;
    Camera* camera = Camera::main();
    if (!camera || !bullet) return;
    // Only height and z come from the touched point; x is replaced by the wall's 125.
    Vec3 world = camera->screenToWorldPoint(Vec3{screenPoint, kShotDepth});
    GameObject* copy =
        engine().instantiate(*bullet, Vec3{kShotWallX, world.y, world.z}, fromEuler(0, -90, 0));
    if (copy) copy->setActive(true);
}

}  // namespace ob::game
