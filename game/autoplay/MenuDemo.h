#pragma once
// The main menu's demo: after the menu has been left alone for a while, the
// autoplay bot plays the night city; a touch (or the mission's end) brings the
// menu back. The demo plays on a copy of the data folder, so nothing it earns,
// unlocks or spends reaches the player's saved records.
//
// Needs the AutoplayBot (added, inactive, before the interface service).
#include <filesystem>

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

    void onInput() override;

  private:
    bool touchedByPlayer() const;
    void start();
    void stop();

    Engine& engine_;
    double idleSince_ = -1;  // real time the menu was last touched or entered
    bool playing_ = false;
    double endedAt_ = -1;
    std::filesystem::path playerData_;
    std::filesystem::path demoData_;
};

}  // namespace ob::game
