#include "game/frontend/loadingsvene.h"

#include "game/records/SaveKeys.h"
#include "game/scenes/SceneIndex.h"
#include "game/stage/SceneSwitch.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace ob::game {
namespace {

constexpr float kFadeRate = 2.0f;      // opacity per second of a picture cross-fade
constexpr int kMinPictureSeconds = 2;  // a picture stays 2 to 5 whole seconds
constexpr int kMaxPictureSeconds = 5;
constexpr float kMissingSceneSeconds = 2.0f;  // the "not available" tip stays this long

ui::Image* picture(const std::vector<Ref<ui::Image>>& imgs, int i) {
    return i >= 0 && i < static_cast<int>(imgs.size()) ? imgs[i].get() : nullptr;
}

void setWhite(ui::Image* image, float alpha) {
    if (image) image->color = Vec4{1, 1, 1, alpha};
}

}  // namespace

void loadingsvene::showHint() {
    if (hinttext && hint >= 0 && hint < static_cast<int>(hints.size()))
        hinttext->text = hints[hint];
}

void loadingsvene::ChangeHint() {
    if (hints.empty()) return;
    hint = hint + 1 >= static_cast<int>(hints.size()) ? 0 : hint + 1;
    showHint();
}

void loadingsvene::start() {
    hint = Random::range(0, static_cast<int>(hints.size()));
    showHint();
    pre = cur = Random::range(0, static_cast<int>(imgs.size()));
    Time::setTimeScale(1);

    // The pictures run either way: a missing mission's notice shows over them, not over black.
    startSequence("pictures", pictures());
    int scene = engine().prefs().getInt(keys::curlvl);
    if (!sceneAvailable(engine(), scene, "loadingsvene")) {
        // No dead end: the player is told and taken back to the menu.
        if (hinttext) hinttext->text = std::string(kMissionNotAvailable);
        startSequence("back", backToMenu());
        return;
    }
    async = engine().loadSceneAsync(scene);
    async->setAllowSceneActivation(false);
    startSequence("progress", progress());
}

Sequence loadingsvene::pictures() {
    while (true) {
        ui::Image* shown = picture(imgs, cur);
        while (shown && shown->color.a < 1) {
            float step = kFadeRate * Time::deltaTime();
            setWhite(shown, shown->color.a + step);
            if (pre != cur)
                if (ui::Image* old = picture(imgs, pre)) setWhite(old, old->color.a - step);
            co_await endOfFrame();
        }
        if (pre != cur) setWhite(picture(imgs, pre), 0);
        pre = cur;
        co_await waitReal(Random::range(kMinPictureSeconds, kMaxPictureSeconds + 1));
        // With a single picture there is no other to change to: it stays.
        if (imgs.size() < 2) co_return;
        int next = Random::range(0, static_cast<int>(imgs.size()) - 1);
        cur = next >= pre ? next + 1 : next;
    }
}

Sequence loadingsvene::progress() {
    while (true) {
        if (slid) slid->setValue(async->progress());
        if (async->progress() > kHeldProgress) break;
        co_await nextFrame();
    }
    co_await waitReal(kActivationDelaySeconds);
    async->setAllowSceneActivation(true);
}

Sequence loadingsvene::backToMenu() {
    co_await waitReal(kMissingSceneSeconds);
    if (sceneAvailable(engine(), kMainMenuScene, "loadingsvene"))
        engine().loadScene(kMainMenuScene);
}

}  // namespace ob::game
