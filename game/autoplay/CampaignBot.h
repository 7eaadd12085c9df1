#pragma once
// The campaign: the bot plays the whole story from the boot scene as a player
// would, only by touching the screens. It chooses the difficulty on a first run,
// picks each mission in mission select and starts it through the loading screen,
// and at each mission's end presses Continue (or Restart after a death, at most
// three tries a mission). Between missions it goes back to the menu once to
// change a setting and save, and once to buy and fit an attachment in the shop.
// Inside a mission the AutoplayBot plays; this hand only touches the menus and
// the mission summary, with finger ids of its own.
//
// Add it before the interface service, with the AutoplayBot and a MissionOutcome
// that does not quit at a mission's end.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/autoplay/MissionOutcome.h"
#include "game/autoplay/ScreenControls.h"
#include "game/autoplay/TouchFingers.h"
#include "game/records/Difficulty.h"
#include "platform/core/Engine.h"

namespace ob::game {

class CampaignBot : public EngineSystem {
  public:
    enum class Result { playing, complete, stuck };

    static constexpr int kTriesPerMission = 3;  // a mission lost three times is stuck
    // The run's exit status speaks as one mission's does: 0 all won, 10 a mission
    // that could not be won, 4 out of time.
    static constexpr int kCompleteStatus = MissionOutcome::kWonStatus;
    static constexpr int kStuckStatus = MissionOutcome::kDiedStatus;
    static constexpr int kTimeoutStatus = MissionOutcome::kTimeoutStatus;
    // The campaign's fingers, clear of the mission bot's.
    static constexpr int kFirstFingerId = TouchFingers::kFirstId + 50;

    struct Settings {
        std::optional<Difficulty> difficulty;  // empty: the saved one
        // Receives each mission's result line as the mission ends.
        std::function<void(const std::string&)> announce;
    };

    CampaignBot(Engine& engine, Settings settings);

    // Complete, stuck, or playing (a run stopped while playing is a timeout).
    Result result() const { return result_; }
    int missionsWon() const { return missionsWon_; }
    int deaths() const { return deaths_; }
    bool visitedShop() const { return shopVisited_; }
    bool visitedSettings() const { return settingsVisited_; }

    // "campaign: complete|stuck|timeout missions=M deaths=D gold=G diamonds=X
    // unlocked=U seconds=S", the currencies and unlocked missions as saved.
    std::string resultLine() const;
    // 0 complete, 10 stuck, 4 still playing when the run stopped.
    int exitStatus() const;

    void onInput() override;
    void onSceneActivated(Scene& scene) override;

  private:
    // ---- the mission summary (CampaignBot.cpp) ----
    void followMissions();
    void leaveSummary();
    bool visitDue() const;
    void finish(Result result, const std::string& why);
    void storyEndsAt(int missionScene);

    // ---- the menus (CampaignBotScreens.cpp) ----
    void playMenu();
    void chooseDifficulty();
    void adjustSettings();
    void pickMission();
    void waitForLoading();
    void playShop();
    void chooseAttachment();
    int wallet(int attachment, std::string_view canvas) const;
    bool settingsDue() const;
    bool shopDue() const;
    Difficulty wantedDifficulty() const;

    // ---- touching ----
    GameObject* shown(std::string_view path) const;
    bool tap(std::string_view path);
    bool tap(GameObject* object);
    // A tap that leaves the screen: the bot waits for the next scene.
    bool leave(std::string_view path);
    std::string textOf(std::string_view path) const;
    // The whole number a text shows at its start, or -1 (hidden, or no number).
    int numberOf(std::string_view path) const;
    bool settled() const;
    double now() const;

    Engine& engine_;
    Settings settings_;
    ScreenControls screen_;
    TouchFingers fingers_{kFirstFingerId};
    Input* input_ = nullptr;

    Result result_ = Result::playing;
    int missionsWon_ = 0;
    int deaths_ = 0;
    int tries_ = 0;                // tries of the current mission so far
    bool endSeen_ = false;         // the current mission's end is counted
    bool endWon_ = false;          // ... and it was a win
    bool depositCounted_ = false;  // ... and its summary's deposit is in the known wallet
    double sceneSince_ = 0;        // real seconds when the current scene activated
    double nextTapAt_ = 0;         // a player's pause between taps
    bool leaving_ = false;         // a tap left this scene; the next one is loading
    // The wallet as the menu's counters last showed it, plus what summaries since
    // deposited: what a player knows they can spend.
    int knownGold_ = 0;
    int knownDiamonds_ = 0;

    bool difficultyChosen_ = false;  // on the first-run chooser or in the settings
    bool settingsVisited_ = false;
    int settingsStep_ = 0;
    bool shopVisited_ = false;
    int shopGun_ = -1;         // the gun looked at last
    int shopAttachment_ = -1;  // the attachment chosen to buy
    bool bought_ = false;      // the purchase is over (bought, or refused): fit and leave
};

}  // namespace ob::game
