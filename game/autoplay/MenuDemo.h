#pragma once
// The main menu's demo: after the menu has been left alone for a while, the
// autoplay bot plays one of the missions the player has opened, picked at
// random; a touch (or the mission's end) brings the menu back. The demo plays on a copy of the data
// folder, so nothing it earns, unlocks or spends reaches the player's saved records.
//
// Needs the AutoplayBot (added, inactive, before the interface service).
#include <filesystem>
#include <vector>

#include "game/scenes/SceneIndex.h"
#include "platform/core/Engine.h"

namespace ob::game {

class MenuDemo : public EngineSystem {
  public:
    static constexpr double kIdleSeconds = 60;      // real seconds on the menu untouched
    static constexpr double kEndLingerSeconds = 5;  // the mission's end stays on screen

    explicit MenuDemo(Engine& engine) : engine_(engine) {}
    ~MenuDemo() override;

    bool playing() const { return playing_; }
    int scene() const { return scene_; }  // build index of the mission the demo plays

    // The missions the saved progress has opened and this build has, by build index.
    static std::vector<int> openMissions(const Engine& engine);

    void onInput() override;

  private:
    bool touchedByPlayer() const;
    void start();
    void stop();

    Engine& engine_;
    double idleSince_ = -1;  // real time the menu was last touched or entered
    bool playing_ = false;
    int scene_ = -1;
    double endedAt_ = -1;
    std::filesystem::path playerData_;
    std::filesystem::path demoData_;
};

}  // namespace ob::game
