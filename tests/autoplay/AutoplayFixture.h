#pragma once
// The player's training ground with the game's services, the mission-end
// watcher and (optionally) the bot, added in the game's own order: the bot
// before the interface service, so its touches are routed the same frame.
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/MissionOutcome.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/PlayerTrainingGround.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/GameServices.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace ob::game::test {

class AutoplayFixture : public ob::test::EngineFixture {
  protected:
    void start(bool withBot, bool quitAtEnd = true) {
        bl_DamageDelegate::clearAll();
        AutoplaySetup setup;
        setup.bot = withBot;
        installAutoplay(*engine, setup);
        engine->addSystem<MissionOutcome>(*engine, quitAtEnd);
        game::installServices(*engine);
        registerPlayerTrainingGround(*engine, 0);
        engine->loadScene(0);
        frames(30);  // settle on the ground
        player = engine->findWithTag("Player");
        hud = engine->findObjectOfType<bl_HudDamageManager>();
        outcome = engine->system<MissionOutcome>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(hud, nullptr);
    }
    ~AutoplayFixture() override {
        bl_DamageDelegate::clearAll();
        Time::setTimeScale(1);
    }

    Vec3 playerAt() const { return player->transform().position(); }

    GameObject* player = nullptr;
    bl_HudDamageManager* hud = nullptr;
    MissionOutcome* outcome = nullptr;
};

}  // namespace ob::game::test
