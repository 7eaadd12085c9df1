#include <gtest/gtest.h>

#include <set>

#include "enemies/EnemyFixture.h"
#include "game/enemies/EnemyYard.h"
#include "game/enemies/ZombieNormal.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralRig.h"

namespace ob::game::test {
namespace {

using EnemyTemplatesTest = EnemyFixture;

TEST_F(EnemyTemplatesTest, WalkersDifferInLookAndCarryWhatTheirHitsNeed) {
    build({0, 0, 0});
    std::set<const MeshData*> torsos;
    int farModels = 0, headRenderers = 0;
    float x = -20;
    for (std::string_view name : kWalkingZombieTemplates) {
        GameObject* o = spawn(name, {x, 0, 20});
        x += 5;
        EXPECT_EQ(o->name(), std::string(name) + "(Clone)");
        EXPECT_EQ(o->tag(), "Zombie");
        auto* z = o->getComponent<ZombieNormal>();
        ASSERT_TRUE(z) << name;
        EXPECT_TRUE(z->voice && z->legs && z->anm && z->ai && z->colid && z->hitpoint) << name;
        EXPECT_TRUE(z->headbone && z->headcolid) << name;
        EXPECT_EQ(z->headbone->tag(), "ZombieHead") << name;
        EXPECT_TRUE(z->groan && z->attackaud && z->hit && z->die && z->fallsound) << name;
        EXPECT_FALSE(z->headshoteff->activeSelf());
        farModels += z->anm1 ? 1 : 0;
        headRenderers += z->head ? 1 : 0;
        torsos.insert(o->transform()
                          .find("Model/Pelvis/Torso")
                          ->gameObject()
                          .getComponent<MeshRenderer>()
                          ->mesh()
                          .get());
    }
    EXPECT_EQ(torsos.size(), kWalkingZombieTemplates.size()) << "every walker has its own clothes";
    EXPECT_GE(farModels, 2);
    EXPECT_GE(headRenderers, 2);
    EXPECT_LT(headRenderers, 8) << "some shrink the head bone instead";
}

TEST_F(EnemyTemplatesTest, RigsFollowTheAnimatorIntoEveryState) {
    build({0, 0, 0});
    GameObject* o = spawn(kZombieOffice, {0, 0, 20}, {0, 0, -1});
    auto* z = o->getComponent<ZombieNormal>();
    // Only the level of detail the camera shows is posed.
    auto drawnModel = [o]() -> std::string {
        Transform* low = o->transform().find("ModelLOD");
        bool lowDrawn = low && low->gameObject().getComponent<ProceduralRig>()->posesThisFrame();
        return lowDrawn ? "ModelLOD" : "Model";
    };
    seconds(3);
    EXPECT_EQ(z->anm->currentStateName(0), "run");
    Transform* legL = o->transform().find(drawnModel() + "/Pelvis/LegL");
    const Quat a = legL->localRotation();
    frames(10);
    EXPECT_GT(angleBetween(a, legL->localRotation()), 1.0f) << "the legs swing";
    z->damage(500, false);
    seconds(2);
    EXPECT_EQ(z->anm->currentStateName(0), "dieback");
    EXPECT_LT(o->transform().find(drawnModel() + "/Pelvis")->position().y, 0.5f)
        << "lying on the ground";
}

TEST_F(EnemyTemplatesTest, CrawlerCrawlsSlowly) {
    build({0, 0, 0});
    GameObject* o = spawn(kZombieCrawler, {0, 0, 20}, {0, 0, -1});
    auto* z = o->getComponent<ZombieNormal>();
    EXPECT_FALSE(z->walkinplace);
    EXPECT_FALSE(z->runinplace);
    seconds(3);
    EXPECT_FLOAT_EQ(z->ai->speed(), 0.2f);
    EXPECT_EQ(z->anm->currentStateName(0), "crawl");
}

TEST_F(EnemyTemplatesTest, YardRunsWithZombiesChasingThePlayer) {
    engine->loadScene(kEnemyYardScene);
    EXPECT_EQ(engine->activeSceneName(), kEnemyYardSceneName);
    seconds(1);
    auto zombies = engine->findObjectsOfType<ZombieNormal>();
    EXPECT_EQ(zombies.size(), kWalkingZombieTemplates.size());
    GameObject* p = engine->findWithTag("Player");
    ASSERT_TRUE(p);
    float before = 0;
    for (auto* z : zombies)
        before += flatDistance(z->transform().position(), p->transform().position());
    seconds(6);
    float after = 0;
    for (auto* z : zombies)
        after += flatDistance(z->transform().position(), p->transform().position());
    EXPECT_LT(after, before - 20) << "closing in";
}

TEST_F(EnemyTemplatesTest, SpawnerButtonsBringWavesOfEachKind) {
    engine->loadScene(kEnemyYardScene);
    frames(2);
    const struct {
        const char* button;
        std::string_view kind;
        std::size_t count;
    } rows[] = {{"SpawnDogs", kZombieDogTemplate, 3},
                {"SpawnBoss", kZombieBossTemplate, 1},
                {"SpawnCrawlers", kZombieCrawler, 3},
                {"SpawnWalkers", kZombieLanky, 2}};
    for (const auto& row : rows) {
        engine->input().setVirtualButton(row.button, true);
        frames(3);  // held: one wave, not one per frame
        engine->input().setVirtualButton(row.button, false);
        frames(1);
        std::size_t copies = 0;
        for (GameObject* o : engine->liveObjects())
            copies += o->name() == std::string(row.kind) + "(Clone)" ? 1 : 0;
        EXPECT_EQ(copies, row.count) << row.button;
    }
}

}  // namespace
}  // namespace ob::game::test
