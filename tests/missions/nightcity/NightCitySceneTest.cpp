// The night city scene as the game loads it: the real player, zombies, obstacles,
// dialogue and storm. The opening is confirmed by a touch on the dialogue's OK
// button; the story run kills every zombie with one blow (this test's only
// cheat) while the waves, corpse removal and advances run for real.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "game/enemies/ZombieBoss.h"
#include "game/enemies/ZombieNormal.h"
#include "game/missions/base/Message.h"
#include "game/missions/base/MissionScene.h"
#include "game/missions/base/StartCoverCard.h"
#include "game/missions/interactables/InteractableTemplates.h"
#include "game/missions/interactables/removeobstacle.h"
#include "game/missions/nightcity/NightCityScene.h"
#include "game/missions/nightcity/nightcityController.h"
#include "game/missions/nightcity/thunderStormController.h"
#include "game/player/CanvasOrder.h"
#include "game/player/MouseLookScript.h"
#include "game/player/PlayerContracts.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveKeys.h"
#include "game/records/ZombieRecord.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/stage/BGMPlayer.h"
#include "game/stage/GameServices.h"
#include "game/stage/controlsSet.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/InputScript.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

class NightCitySceneTest : public test::EngineFixture {
  protected:
    void SetUp() override {
        save::configure(save::defaultConfig());
        bl_DamageDelegate::clearAll();
        ZombieRecord::clearAll();
        BGMPlayer::thisone.reset();
        BGMPlayer::no = 0;
        game::installServices(*engine);
        registerNightCity(*engine);
    }
    void TearDown() override {
        Time::setTimeScale(1);
        bl_DamageDelegate::clearAll();
        ZombieRecord::clearAll();
    }

    void load(bool survival = false) {
        save::store().save(keys::survival, survival);
        save::store().save(keys::unlockedlevels, 1);
        engine->loadScene(kNightCityScene);
        frames(1);
        player = engine->findWithTag("Player");
        ASSERT_NE(player, nullptr);
        controller = engine->findObjectOfType<nightcityController>();
        ASSERT_NE(controller, nullptr);
        hud = engine->findObjectOfType<bl_HudDamageManager>();
        ASSERT_NE(hud, nullptr);
        message = controller->message->getComponent<Message>();
        ASSERT_NE(message, nullptr);
    }

    // A finger taps the middle of a widget.
    void tap(const GameObject& o) {
        Vec2 c = o.getComponent<ui::RectTransform>()->screenRect().center();
        at(1, [=](Input& in) { in.pointerDown(0, c); });
        at(3, [=](Input& in) { in.pointerUp(0, c); });
        frames(4);
    }
    // Waits out the opening dialogue's typing and confirms it with its OK button.
    void confirmOpening() {
        seconds(2.1);
        ASSERT_TRUE(controller->message->activeSelf());
        seconds(12);  // the line types out in real time
        tap(*controller->message->findChild("Dialogue Panel/OK Button"));
        ASSERT_FALSE(controller->message->activeSelf());
    }

    // This test's cheat: every zombie and the boss fall to one blow.
    void killEverything() {
        for (ZombieNormal* z : engine->findObjectsOfType<ZombieNormal>())
            if (!z->death) z->damage(100000, false);
        for (ZombieBoss* b : engine->findObjectsOfType<ZombieBoss>())
            if (!b->death) b->damage(100000, false);
    }
    // Corpses go only while the player looks away: turn away from the ones in view.
    void lookAwayFromCorpses() {
        Vec3 me = player->transform().position();
        Vec3 forward = player->transform().forward();
        Vec3 seen{0};
        auto note = [&](Vec3 at) {
            Vec3 d = at - me;
            d.y = 0;
            if (glm::dot(forward, d) >= 0) seen += glm::normalize(d + Vec3{1e-4f, 0, 0});
        };
        for (ZombieNormal* z : engine->findObjectsOfType<ZombieNormal>())
            if (z->death) note(z->transform().position());
        for (ZombieBoss* b : engine->findObjectsOfType<ZombieBoss>())
            if (b->death) note(b->transform().position());
        if (glm::length(seen) < 1e-3f) return;
        float yaw = glm::degrees(std::atan2(-seen.x, -seen.z));
        auto* look = player->getComponent<MouseLookScript>();
        look->wantedYRotation = look->currentYRotation = yaw;
        player->transform().setEulerAngles({0, yaw, 0});
    }

    // Plays on with one-blow kills until `done` holds or `limit` game seconds pass.
    void playUntil(const std::function<bool()>& done, double limit) {
        for (int frame = 0; frame < static_cast<int>(limit * 60) && !done(); ++frame) {
            killEverything();
            lookAwayFromCorpses();
            frames(1);
        }
    }

    GameObject* player = nullptr;
    nightcityController* controller = nullptr;
    bl_HudDamageManager* hud = nullptr;
    Message* message = nullptr;
};

TEST_F(NightCitySceneTest, TheCityHasItsSpawnAreasObstaclesLampsAndANavmeshOverTheStreets) {
    load();
    ASSERT_GE(controller->instentaitepos.size(), 6u);
    EXPECT_EQ(controller->areaunlocked[0], true);
    auto* nav = engine->system<NavigationWorld>();
    ASSERT_TRUE(nav->hasNavMesh());
    for (std::size_t a = 0; a < controller->instentaitepos.size(); ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(controller->areaunlocked[a], a == 0);
        const auto& points = controller->instentaitepos[a].instposs;
        EXPECT_GE(points.size(), 3u);
        for (const Ref<GameObject>& p : points) {
            NavMeshHit hit;
            EXPECT_TRUE(nav->samplePosition(p->transform().position(), 1.0f, hit));
            // Every spawn point leads to the player's start.
            NavPath path;
            EXPECT_TRUE(nav->calculatePath(p->transform().position(),
                                           player->transform().position(), path));
            EXPECT_EQ(path.status, NavPathStatus::complete);
        }
    }
    std::set<int> codes;
    for (removeobstacle* o : engine->findObjectsOfType<removeobstacle>()) {
        EXPECT_TRUE(o->locked());
        codes.insert(o->areacode);
    }
    EXPECT_EQ(codes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    int lamps = 0;
    for (Light* l : engine->findObjectsOfType<Light>()) lamps += l->type == Light::Type::point;
    EXPECT_GE(lamps, 20);
    EXPECT_TRUE(engine->hasTemplate(kNightCityStormTemplate));
    EXPECT_TRUE(engine->hasTemplate(kGunMachineTemplate));
}

// The buildings are drawn in chunks small enough to fall out of view: from the
// player's start some are seen and some (behind and beside) are skipped.
TEST_F(NightCitySceneTest, TheBuildingsAreDrawnInChunksThatTheViewCulls) {
    load();
    ASSERT_NE(Camera::main(), nullptr);
    int seen = 0, culled = 0;
    for (MeshRenderer* r : engine->findObjectsOfType<MeshRenderer>()) {
        if (r->gameObject().name() != "Buildings") continue;
        // A chunk is about one 30 m run of buildings, the tallest 48 m high.
        EXPECT_LT(r->worldBounds().radius, 45.0f);
        (r->isVisible() ? seen : culled)++;
    }
    EXPECT_GT(seen, 0);
    EXPECT_GT(culled, seen / 2);
}

// From the player's start the chunks down the streets and the skyline show
// their plain boxes, those round the crossing their windows; every chunk's
// shadow is cast by the plain boxes.
TEST_F(NightCitySceneTest, FarChunksAreDrawnAsPlainBoxesAndAllCastShadowsFromThem) {
    load();
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    int near = 0, far = 0;
    std::size_t nearTriangles = 0, farTriangles = 0;
    for (LodGroup* chunk : engine->findObjectsOfType<LodGroup>()) {
        if (chunk->gameObject().name() != "Buildings") continue;
        ASSERT_EQ(chunk->levels.size(), 2u);
        const MeshRenderer* full = chunk->levels[0].renderers.at(0).get();
        const MeshRenderer* plain = chunk->levels[1].renderers.at(0).get();
        ASSERT_TRUE(full && plain);
        EXPECT_EQ(full->shadowMesh(), plain->mesh());
        nearTriangles += full->mesh()->triangleCount();
        farTriangles += plain->mesh()->triangleCount();
        (chunk->levelFor(*camera) == 0 ? near : far)++;
    }
    EXPECT_GT(near, 4);
    EXPECT_GT(far, near) << "most of the city is far from the crossing";
    EXPECT_LT(farTriangles * 5, nearTriangles);
}

TEST_F(NightCitySceneTest, TheOpeningMessageHoldsTheMissionUntilItsOkIsTouched) {
    load();
    EXPECT_EQ(controller->zombieinstThislevel, 1);  // the set-up zombie
    seconds(2.1);
    ASSERT_TRUE(controller->message->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    seconds(20);
    EXPECT_EQ(controller->zombieinstThislevel, 1);  // no spawn while the game is paused
    EXPECT_EQ(message->text->text.rfind("Checkpoint to anyone", 0), 0u);
    tap(*controller->message->findChild("Dialogue Panel/OK Button"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(controller->message->activeSelf());
    seconds(3.2);
    EXPECT_GE(controller->zombieinstThislevel, 2);
    EXPECT_NE(engine->findObjectOfType<ZombieNormal>(), nullptr);
}

TEST_F(NightCitySceneTest, TheHeadlessGamesOpeningScriptConfirmsTheMessage) {
    // The same script `outbreak --headless --scene 6 --input` plays.
    std::ifstream file(std::filesystem::path(OUTBREAK_TESTS_DIR) / "missions" / "nightcity" /
                       "NightCityOpening.input");
    ASSERT_TRUE(file) << "the input script beside this test is missing";
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    std::optional<InputScript> opening = InputScript::parse(text.str(), error);
    ASSERT_TRUE(opening) << error;
    engine->setInputPoller(
        [&](Input& in) { opening->apply(in, engine->time().frameCount, engine->time().realTime); });
    load();
    seconds(14.5);
    ASSERT_TRUE(controller->message->activeSelf());
    EXPECT_EQ(message->text->text, message->Dialogue[0].text);  // typed out by now
    seconds(5);
    EXPECT_FALSE(controller->message->activeSelf());
    EXPECT_EQ(message->curdg, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_GT(glm::length(player->transform().position() - Vec3{0, 1.05f, -6}), 1.0f);
}

// The root canvas a widget draws in.
const ui::Canvas* rootCanvasOf(const GameObject& o) {
    const ui::Canvas* found = nullptr;
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<ui::Canvas>()) found = c;
    return found;
}

TEST_F(NightCitySceneTest, ModalBoxesDrawOverEveryHudElementAndHideTheCrosshair) {
    load();
    auto* ui = engine->system<ui::UiSystem>();
    GameObject* crosshair = player->getComponent<PlayerMovementScript>()->crosshair.get();
    ASSERT_NE(crosshair, nullptr);
    auto crosshairAlpha = [&] { return ui::CanvasGroup::combinedAt(*crosshair).alpha; };
    // Every HUD picture whose centre lies under the box is covered by the box there.
    auto hudCoveredBy = [&](GameObject& box) {
        const ui::Canvas* modal = rootCanvasOf(box);
        ui::Rect panel = box.getComponent<ui::RectTransform>()->screenRect();
        int covered = 0;
        for (ui::Graphic* g : engine->findObjectsOfType<ui::Graphic>()) {
            const ui::Canvas* canvas = rootCanvasOf(g->gameObject());
            if (!canvas || canvas == modal || canvas->sortOrder >= canvas_order::kFirstModal ||
                !canvas->enabled() || !g->gameObject().activeInHierarchy())
                continue;
            Vec2 at = g->gameObject().getComponent<ui::RectTransform>()->screenRect().center();
            if (!panel.contains(at)) continue;
            ui::Graphic* top = ui->raycastAt(at);
            EXPECT_TRUE(top && rootCanvasOf(top->gameObject()) == modal)
                << g->gameObject().name() << " shows over " << box.name();
            ++covered;
        }
        return covered;
    };

    frames(2);
    EXPECT_EQ(crosshairAlpha(), 1) << "no box open yet";

    // The opening dialogue: the controls round the middle of the screen lie under it.
    seconds(2.1);
    ASSERT_TRUE(controller->message->activeSelf());
    frames(1);
    EXPECT_GT(hudCoveredBy(*controller->message->findChild("Dialogue Panel")), 2);
    EXPECT_EQ(crosshairAlpha(), 0);
    seconds(12);
    tap(*controller->message->findChild("Dialogue Panel/OK Button"));
    ASSERT_FALSE(controller->message->activeSelf());
    EXPECT_EQ(crosshairAlpha(), 1);

    // The pause screen dims the whole screen over the HUD.
    auto* toggle = engine->findObjectOfType<controlsSet>();
    ASSERT_NE(toggle, nullptr);
    toggle->pause();
    frames(1);
    ASSERT_TRUE(toggle->menu->activeInHierarchy());
    EXPECT_GT(hudCoveredBy(*toggle->menu->findChild("Dim")), 2);
    EXPECT_EQ(crosshairAlpha(), 0);
    toggle->menu->setActive(false);
    toggle->pause();
    frames(1);
    EXPECT_EQ(crosshairAlpha(), 1);

    // The game-over summary, as the player's death brings it up.
    player->getComponent<PlayerWeapons>()->DeadMethod();
    frames(1);
    ASSERT_TRUE(hud->gameOverScreen->activeInHierarchy());
    hudCoveredBy(*hud->gameOverScreen->findChild("Summary Panel"));
    EXPECT_EQ(crosshairAlpha(), 0);
}

TEST_F(NightCitySceneTest, TheStartCoverShowsTheMissionsTitleCardInItsModeAndFadesItFirst) {
    for (bool survival : {false, true}) {
        SCOPED_TRACE(survival ? "survival" : "story");
        load(survival);
        GameObject* cover = findRootObject(*engine->activeScene(), "Start Cover");
        ASSERT_NE(cover, nullptr);
        GameObject* card = cover->findChild("Cover/Title Card");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->findChild("Mission Name")->getComponent<ui::Text>()->text,
                  survival ? "Endless Night" : "Night City");
        auto* image = cover->findChild("Cover")->getComponent<ui::Image>();
        auto cardAlpha = [&] { return ui::CanvasGroup::combinedAt(*card).alpha; };
        EXPECT_EQ(cardAlpha(), 1);
        // Through the cover's fade the card goes first, and is gone at half way:
        // before the opening dialogue stops the clock and the fade with it.
        for (int frame = 0; frame < 240 && !controller->message->activeSelf(); ++frame) {
            frames(1);
            EXPECT_LE(cardAlpha(), image->color.a + 1e-4f);
            if (image->color.a <= StartCoverCard::kGoneAt) {
                EXPECT_EQ(cardAlpha(), 0);
            }
        }
        ASSERT_TRUE(controller->message->activeSelf());
        EXPECT_EQ(cardAlpha(), 0);
    }
}

TEST_F(NightCitySceneTest, TheWaveLabelSwellsInAmberAsTheNextWaveIsAnnounced) {
    load();
    confirmOpening();
    controller->zombieinstThislevel = controller->curlevelzombies;
    controller->curalivezombies = 1;
    ZombieRecord::ZombieDie();
    GameObject& label = controller->lvlText->gameObject();
    seconds(1.0 + 0.6);  // half way through the label's clip
    EXPECT_GT(label.transform().localScale().x, 1.5f);
    EXPECT_LT(controller->lvlText->color.b, 0.5f);  // amber, not white
    seconds(1.0);
    EXPECT_FLOAT_EQ(label.transform().localScale().x, 1);
    EXPECT_EQ(controller->lvlText->color, ui::theme::kText);
    EXPECT_EQ(controller->lvlText->text, "2");
}

TEST_F(NightCitySceneTest, ClearingAnObstacleOpensItsAreaAtOnce) {
    load();
    confirmOpening();
    for (removeobstacle* o : engine->findObjectsOfType<removeobstacle>())
        if (o->areacode == 3) o->startClearing();
    EXPECT_TRUE(controller->areaunlocked[3]);
    seconds(3);
    for (removeobstacle* o : engine->findObjectsOfType<removeobstacle>()) EXPECT_NE(o->areacode, 3);
}

TEST_F(NightCitySceneTest, RunAndTheStickForwardSprintOnTouchWithAimLetGo) {
    // Thumbs on the fixed stick and, in the second case, on RUN; AIM is never
    // touched, so the gun sees it at rest. Each case runs for 1.2 s from a fresh
    // start, before the opening message pauses the mission.
    struct Case {
        bool run;
        float lowest, highest;  // m/s, the top speed reached
    } cases[] = {{false, 4, 7}, {true, 12, 14}};
    for (const Case& c : cases) {
        load();
        frames(10);
        GameObject* stick = engine->find("Fixed Joystick");
        GameObject* run = engine->find("Run");
        ASSERT_TRUE(stick && run);
        auto centre = [](const GameObject& o) {
            return o.getComponent<ui::RectTransform>()->screenRect().center();
        };
        const Vec2 stickAt = centre(*stick), runAt = centre(*run);
        at(1, [=](Input& in) {
            in.pointerDown(0, stickAt);
            if (c.run) in.pointerDown(1, runAt);
        });
        at(2, [=](Input& in) { in.pointerMove(0, stickAt + Vec2{0, 200}); });
        auto* move = player->getComponent<PlayerMovementScript>();
        float top = 0;
        for (int frame = 0; frame < 72; ++frame) {
            frames(1);
            top = std::max(top, move->currentSpeed);
        }
        EXPECT_FLOAT_EQ(engine->input().virtualAxis("Aim"), -1) << "AIM at rest";
        EXPECT_GE(top, c.lowest) << (c.run ? "running" : "walking");
        EXPECT_LE(top, c.highest) << (c.run ? "running" : "walking");
        at(1, [=](Input& in) {
            in.pointerUp(0, stickAt);
            if (c.run) in.pointerUp(1, runAt);
        });
        frames(2);
    }
}

TEST_F(NightCitySceneTest, AStoryRunIsWonAfterWaveFiveAndUnlocksTheForest) {
    load();
    confirmOpening();
    int lastWave = 1;
    bool sawStorm = false, sawBoss = false;
    // At most about five minutes of game time for the whole story.
    playUntil(
        [&] {
            nightcityController* c = engine->findObjectOfType<nightcityController>();
            if (!c) return true;
            EXPECT_GE(c->curlevel, lastWave);
            lastWave = c->curlevel;
            sawStorm = sawStorm || engine->findObjectOfType<thunderStormController>() != nullptr;
            sawBoss = sawBoss || engine->findObjectOfType<ZombieBoss>() != nullptr;
            return false;
        },
        330);
    EXPECT_EQ(engine->findObjectOfType<nightcityController>(), nullptr)
        << "stuck at wave " << lastWave;
    EXPECT_TRUE(sawStorm);
    EXPECT_TRUE(sawBoss);
    EXPECT_EQ(hud->gameovrtxt->text, "Mission Completed!");
    EXPECT_TRUE(hud->gameOverScreen->activeInHierarchy());
    EXPECT_EQ(hud->totalkill, 19 + 22 + 23 + 24 + 5 + 1);  // every wave, and the boss
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 2);
}

TEST_F(NightCitySceneTest, SurvivalRunsPastWaveFiveWithAStormOnTheSeventh) {
    load(true);
    confirmOpening();
    thunderStormController* storm = nullptr;
    playUntil(
        [&] {
            if (controller->curlevel == 7 && !storm)
                storm = engine->findObjectOfType<thunderStormController>();
            return controller->curlevel == 8 && controller->caninst;
        },
        480);
    ASSERT_EQ(controller->curlevel, 8);
    EXPECT_EQ(controller->lvlText->text, "Wave 8");
    ASSERT_NE(storm, nullptr);
    EXPECT_FALSE(storm->canlap);  // wave 8 stops the seventh wave's storm
    EXPECT_EQ(controller->curlevelzombies, 28);
    EXPECT_NE(hud->gameovrtxt->text, "Mission Completed!");
    EXPECT_EQ(save::store().load<int>(keys::unlockedlevels), 1);
}

}  // namespace
}  // namespace ob::game
