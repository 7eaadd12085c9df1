/*
 * Checks that a scene exists and switches to it behind a fade. Both switchScene overloads start a
 * held load and share fadeAndActivate for the rest; they make no availability check, so callers
 * ask sceneAvailable first.
 */
#include "game/stage/SceneSwitch.h"

#include <string>

#include "platform/core/Log.h"

namespace ob::game {
namespace {

// The parameters are taken by value so that the coroutine keeps the load alive across its wait.
Sequence fadeAndActivate(std::shared_ptr<AsyncLoad> load, Ref<Animator> fade) {
    if (fade) fade->play("fadeout");
    co_await wait(kSceneSwitchFadeSeconds);
    load->setAllowSceneActivation(true);
}

}  // namespace

bool sceneAvailable(Engine& engine, int buildIndex, std::string_view who) {
    if (engine.hasScene(buildIndex)) return true;
    log::warning(who, "scene " + std::to_string(buildIndex) + " is not in this build");
    return false;
}

bool sceneAvailable(Engine& engine, std::string_view sceneName, std::string_view who) {
    if (engine.sceneIndexByName(sceneName) >= 0) return true;
    log::warning(who, "scene \"" + std::string(sceneName) + "\" is not in this build");
    return false;
}

Sequence switchScene(Engine& engine, int buildIndex, Ref<Animator> fade) {
    auto load = engine.loadSceneAsync(buildIndex);
    // Held before anything is awaited, or the scene could appear before the fade has finished.
    load->setAllowSceneActivation(false);
    co_await fadeAndActivate(std::move(load), std::move(fade));
}

// The name is only a view and is read when the body runs, so its characters must still exist then.
Sequence switchScene(Engine& engine, std::string_view sceneName, Ref<Animator> fade) {
    auto load = engine.loadSceneAsync(sceneName);
    load->setAllowSceneActivation(false);
    co_await fadeAndActivate(std::move(load), std::move(fade));
}

}  // namespace ob::game
