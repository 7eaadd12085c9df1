/*
 * Follows a mission frame by frame and settles its result once. Each frame after animation,
 * observe finds the HUD, copies its counters into the report and asks judge whether the mission is
 * over; end then stamps the report, logs it and may ask the engine to quit. The tutorial takes
 * another path: observe notes its last stage, and the main menu's activation counts as the win.
 * Once ended, the report stays as it is until watchAgain clears it.
 */
#include "game/autoplay/MissionOutcome.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/frontend/FrontendScenes.h"
#include "game/missions/nightcity/nightcityController.h"
#include "game/missions/training/tutorial.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "platform/core/Log.h"

namespace ob::game {

MissionOutcome::MissionOutcome(Engine& engine, bool quitAtEnd)
    : engine_(engine), quitAtEnd_(quitAtEnd) {}

void MissionOutcome::onSceneActivated(Scene& scene) {
    log::info("MissionOutcome",
              "scene " + std::to_string(scene.buildIndex()) + " \"" + scene.name() + "\"");
    // The tutorial's menu button loads the main menu: that is its win.
    if (tutorialFinished_ && !ended() && scene.buildIndex() == kMainMenuScene) {
        // The menu is already the active scene, so the mission's index comes from what observe
        // noted earlier.
        report_.scene = tutorialScene_;
        end(Result::won);
    }
}

// The HUD must be dropped along with the report: observe records the scene only when it picks up a
// HUD, so keeping the old one would leave the scene at -1.
void MissionOutcome::watchAgain() {
    report_ = Report{};
    hud_ = nullptr;
    tutorialFinished_ = false;
    tutorialScene_ = -1;
}

void MissionOutcome::onAfterAnimate() {
    if (!ended()) observe();
}

void MissionOutcome::observe() {
    if (!hud_)
        if (auto* hud = engine_.findObjectOfType<bl_HudDamageManager>()) {
            hud_ = hud;
            report_.scene = engine_.activeSceneIndex();
        }
    if (auto* waves = engine_.findObjectOfType<nightcityController>()) {
        // A story win raises the wave past the last one before ending.
        report_.wave = waves->survival
                           ? waves->curlevel
                           : std::min(waves->curlevel, nightcityController::kStoryWaves);
    }
    if (auto* stages = engine_.findObjectOfType<tutorial>()) {
        // Noted once, while the tutorial's scene is still the active one.
        if (stages->curtut >= 7 && !tutorialFinished_) {
            tutorialFinished_ = true;
            tutorialScene_ = engine_.activeSceneIndex();
        }
    }
    if (!hud_) return;
    // Read before judging, so the line that end logs carries this frame's counters.
    readCounters(*hud_);
    if (Result r = judge(*hud_); r != Result::running) end(r);
}

// Health is tested first because the dead flag is set either way: 0 health with the flag is a
// death, 40 health with it is a win.
MissionOutcome::Result MissionOutcome::judge(const bl_HudDamageManager& hud) {
    // The HUD's game over marks the player dead in both outcomes; a death also
    // empties the health (and removes the movement script).
    if (hud.Health <= 0) return Result::died;
    if (hud.movementScript && hud.movementScript->dead) return Result::won;
    // The turret car has no player controller: its HUD's game over is the end.
    if (!hud.movementScript && hud.ended()) return Result::won;
    return Result::running;
}

void MissionOutcome::readCounters(const bl_HudDamageManager& hud) {
    report_.gold = hud.gold;
    report_.kills = hud.totalkill;
    report_.headshots = hud.headkill;
}

void MissionOutcome::end(Result result) {
    // The result must be set before the line is built: while it is still running, resultLine says
    // "timeout" and takes the current time.
    report_.result = result;
    report_.seconds = engine_.time().realTime;
    log::info("MissionOutcome", resultLine());
    if (quitAtEnd_) engine_.requestQuit();
}

std::string MissionOutcome::resultLine() const {
    const char* word = report_.result == Result::won    ? "won"
                       : report_.result == Result::died ? "died"
                                                        : "timeout";
    // Until a HUD has been found the report has no scene, so the active one stands in.
    int scene = report_.scene >= 0 ? report_.scene : engine_.activeSceneIndex();
    double seconds = ended() ? report_.seconds : engine_.time().realTime;
    char line[200];
    std::snprintf(line, sizeof line,
                  "result: %s scene=%d wave=%d gold=%d kills=%d headshots=%d seconds=%.1f", word,
                  scene, report_.wave, report_.gold, report_.kills, report_.headshots, seconds);
    return line;
}

int MissionOutcome::exitStatus() const {
    switch (report_.result) {
        case Result::won:
            return kWonStatus;
        case Result::died:
            return kDiedStatus;
        case Result::running:
            break;
    }
    return kTimeoutStatus;
}

}  // namespace ob::game
