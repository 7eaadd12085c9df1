#pragma once
// A small night city for the wave controller: a player at the origin looking down
// +Z, spawn areas of points placed by each test, stand-in walking zombies that keep
// the health and aggressive flag the controller gives them, the wave label with its
// animation, a storm template and a bare HUD whose summary title shows the outcome.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/missions/base/Message.h"
#include "game/missions/nightcity/nightcityController.h"
#include "game/missions/nightcity/thunderStormController.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "game/records/ZombieRecord.h"
#include "game/stage/BGMPlayer.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Timeline.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace ob::game::test {

// What the controller sets on a walking zombie.
class StandInWalker : public Component {
  public:
    int health = 0;
    bool agressive = false;
};

inline constexpr int kWalkerKinds = 8;
inline const std::string kCrawler = "test_crawler";
inline const std::string kStorm = "test_storm";
inline std::string walkerName(int k) {
    return "test_walker_" + std::to_string(k);
}

struct CityLayout {
    std::vector<std::vector<Vec3>> areas{{{0, 0, -10}, {5, 0, -12}, {-5, 0, -12}}};
    Vec3 playerPosition{0};
    float playerYaw = 0;  // degrees; 0 looks down +Z
    bool survival = false;
    Difficulty difficulty = Difficulty::med;
    int walkerKinds = kWalkerKinds;
};

class NightCityFixture : public ob::test::EngineFixture {
  protected:
    NightCityFixture() {
        save::configure(save::defaultConfig());
        ZombieRecord::clearAll();
        BGMPlayer::thisone.reset();
        BGMPlayer::no = 0;
        engine->addSystem<AnimationSystem>();
        engine->addSystem<AudioSystem>(*engine);
        Random::seed(7);
        for (int k = 0; k < kWalkerKinds; ++k) addWalkerTemplate(walkerName(k));
        addWalkerTemplate(kCrawler);
        engine->addTemplate(kStorm, [](GameObject& root) {
            root.addComponent<AudioSource>();
            auto& storm = root.addComponent<thunderStormController>();
            storm.particle1 = root.scene().create("Rain", &root).addComponent<ParticleSystem>();
            storm.thundersounds = {AudioClip::silence("thunder", 2.0)};
        });
    }
    ~NightCityFixture() override { Time::setTimeScale(1); }

    void addWalkerTemplate(const std::string& name) {
        engine->addTemplate(name, [](GameObject& root) {
            root.setTag("Zombie");
            root.addComponent<StandInWalker>();
        });
    }

    void build(const CityLayout& layout, std::function<void(Scene&)> extra = {}) {
        save::store().save(keys::survival, layout.survival);
        save::store().save(keys::difficulty, layout.difficulty);
        loadScene([this, layout, extra](Scene& s) {
            GameObject& p = s.create("Player");
            p.setTag("Player");
            p.transform().setPosition(layout.playerPosition);
            p.transform().setEulerAngles({0, layout.playerYaw, 0});
            player = &p;

            GameObject& music = s.create("BGMPlayer");
            music.addComponent<AudioSource>();
            s.create("Jingles", &music).addComponent<AudioSource>();
            music.addComponent<BGMPlayer>();

            GameObject& labelObject = s.create("Wave Label");
            label = &labelObject.addComponent<ui::Text>();
            labelObject.addComponent<Animation>().addClip({"wave", 1.2f, false, {}});

            GameObject& cutsceneObject = s.create("Cutscene");
            cutscene = &cutsceneObject.addComponent<Timeline>();
            cutscene->playOnAwake = false;
            cutscene->duration = 8;

            GameObject& hudObject = s.create("HUD");
            hud = &hudObject.addComponent<bl_HudDamageManager>();
            hud->gameovrtxt = &s.create("Title").addComponent<ui::Text>();
            if (extra) extra(s);

            GameObject& c = s.create("Controller");
            auto& ctrl = c.addComponent<nightcityController>();
            for (int k = 0; k < layout.walkerKinds; ++k)
                ctrl.normieZombies.push_back(walkerName(k));
            ctrl.crawler = kCrawler;
            ctrl.thunderstorm = kStorm;
            ctrl.lvlText = label;
            ctrl.cutscene = cutscene;
            ctrl.hud = hud;
            ctrl.message = message;
            for (const auto& area : layout.areas) {
                inspos spawnArea;
                for (Vec3 at : area) {
                    GameObject& point = s.create("Spawn Point", &c);
                    point.transform().setPosition(at);
                    spawnArea.instposs.push_back(&point);
                }
                ctrl.instentaitepos.push_back(spawnArea);
            }
            ctrl.setZombieHealth = [](GameObject& z, int health) {
                if (auto* w = z.getComponent<StandInWalker>()) w->health = health;
            };
            ctrl.setZombieAggressive = [](GameObject& z) {
                auto* w = z.getComponent<StandInWalker>();
                if (w) w->agressive = true;
                return w != nullptr;
            };
            controller = &ctrl;
        });
    }

    std::vector<StandInWalker*> walkers() const {
        std::vector<StandInWalker*> out;
        for (StandInWalker* w : engine->findObjectsOfType<StandInWalker>())
            if (!w->gameObject().destroyRequested()) out.push_back(w);
        return out;
    }
    // The corpse of `w` is removed: it leaves the scene and raises the zombie-died event.
    void removeCorpse(StandInWalker* w) {
        engine->destroy(w->gameObject());
        ZombieRecord::ZombieDie();
    }
    void removeAllCorpses() {
        for (StandInWalker* w : walkers()) removeCorpse(w);
        frames(1);
    }
    // Runs frames until `done` holds or `limit` seconds pass; true when it held.
    bool runUntil(const std::function<bool()>& done, double limit) {
        for (int i = 0; i < static_cast<int>(limit / ob::test::kFrame); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Puts the controller at the end of wave `level` with one zombie left, then
    // removes that one, as the last corpse of a wave would.
    void clearWave(int level) {
        controller->curlevel = level;
        controller->zombieinstThislevel = controller->curlevelzombies;
        controller->curalivezombies = 1;
        ZombieRecord::ZombieDie();
    }
    // The label, jingle and break of an advance (1 + 1.2 + 3 s), and a little more.
    void waitOutAdvance() { seconds(5.4); }

    GameObject* player = nullptr;
    ui::Text* label = nullptr;
    Timeline* cutscene = nullptr;
    bl_HudDamageManager* hud = nullptr;
    GameObject* message = nullptr;  // set by a test's extra builder step
    nightcityController* controller = nullptr;
};

}  // namespace ob::game::test
