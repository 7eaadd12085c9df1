#pragma once
// Watches the current mission and notes how it ended: won (the HUD's mission
// completed, or the training left through its menu button after the last
// stage), died (the player's health ran out), or not yet. With quitAtEnd it asks
// the host loop to stop in the frame the mission ends.
//
// It only reads the game (the HUD, the wave controller, the tutorial); it never
// acts on it. Add it once: engine.addSystem<MissionOutcome>(engine, quitAtEnd).
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace ob::game {

class bl_HudDamageManager;

class MissionOutcome : public EngineSystem {
  public:
    enum class Result { running, won, died };

    struct Report {
        Result result = Result::running;
        int scene = -1;  // build index of the mission scene
        int wave = 0;    // the wave reached (0 outside wave missions)
        int gold = 0;    // in-mission gold at the end
        int kills = 0;
        int headshots = 0;
        double seconds = 0;  // real seconds of the run when it ended
    };

    MissionOutcome(Engine& engine, bool quitAtEnd);

    const Report& report() const { return report_; }
    bool ended() const { return report_.result != Result::running; }
    // The one-line summary: "result: won|died|timeout scene=N wave=W gold=G
    // kills=K headshots=H seconds=S" (timeout while the mission still runs).
    std::string resultLine() const;
    // The process status for the run: 0 won, 10 died, 4 timeout.
    int exitStatus() const;

    // Forgets the mission that ended and watches the next one played (the
    // campaign's next mission, or the same one restarted).
    void watchAgain();

    // How the mission of this HUD stands.
    static Result judge(const bl_HudDamageManager& hud);

    static constexpr int kWonStatus = 0;
    static constexpr int kDiedStatus = 10;
    static constexpr int kTimeoutStatus = 4;

    void onSceneActivated(Scene& scene) override;
    void onAfterAnimate() override;

  private:
    void observe();
    void readCounters(const bl_HudDamageManager& hud);
    void end(Result result);

    Engine& engine_;
    bool quitAtEnd_;
    Report report_;
    Ref<bl_HudDamageManager> hud_;
    bool tutorialFinished_ = false;  // the tutorial reached its last stage
    int tutorialScene_ = -1;
};

}  // namespace ob::game
