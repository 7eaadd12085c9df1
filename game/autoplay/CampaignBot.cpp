/*
 * Plays the campaign by tapping on-screen buttons, with a handler chosen each frame from the
 * active scene. A mission's end is noted once, its summary is read for gold and diamonds, and a
 * button leads on to a retry, the menu or the next mission. Taps are spaced by a shared time, and
 * after a tap that leaves a screen no more follow until a new scene activates. Once a final result
 * is set the bot stops acting and asks the engine to quit; the result line and exit status are
 * derived from that result.
 */
#include "game/autoplay/CampaignBot.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/autoplay/MissionOutcome.h"
#include "game/records/SaveKeys.h"
#include "game/scenes/SceneIndex.h"
#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Text.h"

namespace ob::game {

namespace {

constexpr double kTapPauseSeconds = 0.6;     // a player's pause between two taps
constexpr double kSettleSeconds = 1.5;       // a new screen fades in before it is read
constexpr double kReadSummarySeconds = 2.5;  // the mission's summary is read first
constexpr const char* kSummaryButtons = "Mission Summary Canvas/Summary Panel/Buttons/";

// Both ends are included, so the first and last mission scenes count as missions.
bool isMissionScene(int index) {
    return index >= kFirstMissionScene && index <= kLastMissionScene;
}

}  // namespace

CampaignBot::CampaignBot(Engine& engine, Settings settings)
    : engine_(engine), settings_(std::move(settings)), screen_(engine) {}

// Clears what belonged to the previous screen. This is where leaving_ is reset after leave(), and
// lifting all fingers keeps a press from carrying over into the new scene.
void CampaignBot::onSceneActivated(Scene& scene) {
    sceneSince_ = now();
    leaving_ = false;
    if (input_) fingers_.liftAll(*input_);
    if (scene.buildIndex() == kShopScene) {
        shopGun_ = -1;
        shopAttachment_ = -1;
        bought_ = false;
    }
    if (!isMissionScene(scene.buildIndex())) return;
    // A mission starts (or starts again): its end is still to come.
    if (auto* outcome = engine_.system<MissionOutcome>(); outcome && outcome->ended())
        outcome->watchAgain();
    // Lets followMissions() count the next end. The outcome has to be reset first, or the old end
    // would be counted a second time.
    endSeen_ = false;
    depositCounted_ = false;
}

void CampaignBot::onInput() {
    input_ = &engine_.input();
    // Runs before every early return, so a tap already begun is still completed while the bot
    // waits or after it has finished.
    fingers_.finishTaps(*input_);
    if (result_ != Result::playing) return;
    // Comes before the tap pause check, so a mission's end is noticed at once even while taps are
    // held back. It may set the final result, hence the second check below.
    followMissions();
    if (result_ != Result::playing || leaving_ || now() < nextTapAt_) return;
    // An advertisement covers every screen until it is closed.
    if (tap("Service Overlay/Advertisement/Close")) return;
    int scene = engine_.activeSceneIndex();
    if (scene == kMainMenuScene)
        playMenu();
    else if (scene == kShopScene)
        playShop();
    else if (scene == kLoadingScene)
        waitForLoading();
    else if (isMissionScene(scene) && endSeen_)
        leaveSummary();
}

// ---- missions ----

void CampaignBot::followMissions() {
    auto* outcome = engine_.system<MissionOutcome>();
    if (!outcome || endSeen_ || !outcome->ended()) return;
    // Latches the end, since the outcome keeps reporting it on later frames and each would
    // otherwise count as another win or death.
    endSeen_ = true;
    endWon_ = outcome->report().result == MissionOutcome::Result::won;
    if (settings_.announce) settings_.announce(outcome->resultLine());
    nextTapAt_ = now() + kReadSummarySeconds;
    if (endWon_) {
        ++missionsWon_;
        tries_ = 0;
        return;
    }
    ++deaths_;
    // Tries count losses in a row while deaths_ counts them all: loss, loss, win, loss leaves 3
    // deaths but only 1 try.
    if (++tries_ >= kTriesPerMission)
        finish(Result::stuck, "scene " + std::to_string(outcome->report().scene) + " lost " +
                                  std::to_string(tries_) + " times");
}

void CampaignBot::leaveSummary() {
    if (!shown("Mission Summary Canvas")) return;
    std::string buttons = kSummaryButtons;
    if (endWon_ && !shown(buttons + "Continue Button")) {
        // A win with no way on: the last mission of the story.
        finish(Result::complete, "the last mission is won");
        return;
    }
    // This method runs again until a button tap succeeds, so without the flag the same deposit
    // would be added on every attempt.
    if (!depositCounted_) {
        // What the summary deposited is in the player's wallet from now on.
        std::string panel = "Mission Summary Canvas/Summary Panel/";
        // numberOf() gives -1 for a missing or unreadable value; clamping to 0 keeps that from
        // taking gold away.
        knownGold_ += std::max(0, numberOf(panel + "Gold Deposited Value"));
        knownDiamonds_ += std::max(0, numberOf(panel + "Diamonds Deposited Value"));
        depositCounted_ = true;
    }
    // A loss restarts even when a visit is due. After a win, a due visit goes by way of the menu,
    // otherwise straight on.
    leave(buttons + (!endWon_ ? "Restart Button" : visitDue() ? "Menu Button" : "Continue Button"));
}

bool CampaignBot::visitDue() const {
    return settingsDue() || shopDue();
}

// Searches only scenes after the given one, so for the last mission scene the loop doesn't run and
// the story counts as complete.
void CampaignBot::storyEndsAt(int missionScene) {
    // The story goes on to a mission this build does not have: it ends here
    // when no later mission exists either, else the player cannot go on.
    for (int later = missionScene + 1; later <= kLastMissionScene; ++later)
        if (engine_.hasScene(later)) {
            finish(Result::stuck,
                   "scene " + std::to_string(missionScene) + " is missing before the story's end");
            return;
        }
    finish(Result::complete, "scene " + std::to_string(missionScene) +
                                 " is not in this build: the story ends before it");
}

void CampaignBot::finish(Result result, const std::string& why) {
    result_ = result;
    log::info("Campaign", why);
    if (input_) fingers_.liftAll(*input_);
    engine_.requestQuit();
}

// A run still in play when this is asked for is reported as a timeout, as in exitStatus(). Gold
// and diamonds come from the save, not from the bot's own tally.
std::string CampaignBot::resultLine() const {
    const char* word = result_ == Result::complete ? "complete"
                       : result_ == Result::stuck  ? "stuck"
                                                   : "timeout";
    const save::SaveStore& store = save::store();
    char line[200];
    std::snprintf(line, sizeof line,
                  "campaign: %s missions=%d deaths=%d gold=%d diamonds=%d unlocked=%d seconds=%.1f",
                  word, missionsWon_, deaths_, store.load<int>(keys::gold),
                  store.load<int>(keys::diamonds), store.load<int>(keys::unlockedlevels), now());
    return line;
}

int CampaignBot::exitStatus() const {
    switch (result_) {
        case Result::complete:
            return kCompleteStatus;
        case Result::stuck:
            return kStuckStatus;
        case Result::playing:
            break;
    }
    return kTimeoutStatus;
}

// ---- touching ----

GameObject* CampaignBot::shown(std::string_view path) const {
    // The part before the first slash names a root object and the rest a path below it. Only that
    // child is checked here for being active.
    std::size_t slash = path.find('/');
    GameObject* root = engine_.find(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    GameObject* o = root->findChild(path.substr(slash + 1));
    return o && o->activeInHierarchy() ? o : nullptr;
}

bool CampaignBot::tap(std::string_view path) {
    return tap(shown(path));
}

// False means nothing was touched: no object, no input yet, the last tap still down, or no spot on
// screen. The pause starts only after a real tap, so a failed one can be retried next frame.
bool CampaignBot::tap(GameObject* object) {
    if (!object || !input_ || fingers_.down(Finger::tap)) return false;
    auto spot = screen_.spotOf(*object);
    if (!spot) return false;
    fingers_.tap(*input_, *spot);
    nextTapAt_ = now() + kTapPauseSeconds;
    return true;
}

bool CampaignBot::leave(std::string_view path) {
    // leaving_ must stay false when the tap fails, or the bot would wait for a scene change that
    // nothing started.
    if (!tap(path)) return false;
    leaving_ = true;  // no more taps on this screen while the next one loads
    return true;
}

std::string CampaignBot::textOf(std::string_view path) const {
    GameObject* o = shown(path);
    auto* text = o ? o->getComponent<ui::Text>() : nullptr;
    return text ? text->text : std::string();
}

// Reads a leading whole number: "250 gold" gives 250, while "gold" or a hidden label gives -1.
int CampaignBot::numberOf(std::string_view path) const {
    int value = 0;
    return std::sscanf(textOf(path).c_str(), "%d", &value) == 1 ? value : -1;
}

bool CampaignBot::settled() const {
    return now() - sceneSince_ >= kSettleSeconds;
}

double CampaignBot::now() const {
    return engine_.time().realTime;
}

}  // namespace ob::game
