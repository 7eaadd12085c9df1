#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "enemies/EnemyFixture.h"
#include "game/enemies/EnemyYard.h"
#include "game/enemies/WoundMarks.h"
#include "game/enemies/ZombieNormal.h"
#include "game/player/PlayerCanvases.h"
#include "game/weapons/HitRouting.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralRig.h"
#include "platform/ui/DamageIndicator.h"

namespace ob::game::test {
namespace {

using EnemyTemplatesTest = EnemyFixture;

TEST_F(EnemyTemplatesTest, WalkersDifferInLookAndCarryWhatTheirHitsNeed) {
    build({0, 0, 0});
    std::set<const MeshData*> torsos;
    int farModels = 0, headRenderers = 0;
    // The walkers stand 5 m apart in a row that starts at x = -20, so they do not spawn inside
    // each other.
    float x = -20;
    for (std::string_view name : kWalkingZombieTemplates) {
        GameObject* o = spawn(name, {x, 0, 20});
        x += 5;
        EXPECT_EQ(o->name(), std::string(name) + "(Clone)");
        EXPECT_EQ(o->tag(), "Zombie");
        auto* z = o->getComponent<ZombieNormal>();
        // Stops the test here when the component is absent, because the lines below read through
        // this pointer.
        ASSERT_TRUE(z) << name;
        EXPECT_TRUE(z->voice && z->legs && z->anm && z->ai && z->colid && z->hitpoint) << name;
        EXPECT_TRUE(z->headbone && z->headcolid) << name;
        EXPECT_EQ(z->headbone->tag(), "ZombieHead") << name;
        EXPECT_TRUE(z->groan && z->attackaud && z->hit && z->die && z->fallsound) << name;
        EXPECT_FALSE(z->headshoteff->activeSelf());
        // The second animator and the head renderer are not present on every walker, so they are
        // counted and checked as totals after the loop instead of being required each time.
        farModels += z->anm1 ? 1 : 0;
        headRenderers += z->head ? 1 : 0;
        torsos.insert(o->transform()
                          .find("Model/Pelvis/Torso")
                          ->gameObject()
                          .getComponent<MeshRenderer>()
                          ->mesh()
                          .get());
    }
    // The set holds mesh addresses, so two walkers sharing one torso mesh would make it smaller
    // than the number of templates.
    EXPECT_EQ(torsos.size(), kWalkingZombieTemplates.size()) << "every walker has its own clothes";
    EXPECT_GE(farModels, 2);
    EXPECT_GE(headRenderers, 2);
    EXPECT_LT(headRenderers, 8) << "some shrink the head bone instead";
}

// A street lamp a metre away lights a surface several times over: an albedo
// above about 0.6 turns white under it. Glowing eyes are lights of their own.
TEST_F(EnemyTemplatesTest, NoEnemyWearsAColourThatALampWouldBlowOutToWhite) {
    build({0, 0, 0});
    std::vector<std::string_view> kinds(kWalkingZombieTemplates.begin(),
                                        kWalkingZombieTemplates.end());
    kinds.insert(kinds.end(),
                 {kZombieCrawler, kZombieDogTemplate, kZombieBossTemplate, kGhoulTemplate});
    float x = -30;
    for (std::string_view name : kinds) {
        GameObject* o = spawn(name, {x += 5, 0, 30});
        for (MeshRenderer* r : o->getComponentsInChildren<MeshRenderer>()) {
            if (r->sharedMaterial() && r->sharedMaterial()->unlit()) continue;
            for (Vec4 c : r->mesh()->colors)
                ASSERT_LE(std::max({c.r, c.g, c.b}), 0.6f)
                    << name << " " << r->gameObject().name() << " (" << c.r << ", " << c.g << ", "
                    << c.b << ")";
        }
    }
}

// A real walker's blow, wherever the player faces: the HUD's arrow points at it.
TEST_F(EnemyTemplatesTest, TheBlowOfAWalkerAtArmsLengthShowsItsArrowAhead) {
    const Vec3 facings[] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, -1}};
    for (Vec3 facing : facings) {
        blows.clear();
        ui::DamageIndicator* indicator = nullptr;
        build({0, 0, 0}, [&](Scene& s) { buildPlayerHud(s, *player); });
        steps(1);
        indicator = engine->findObjectOfType<ui::DamageIndicator>();
        facePlayer(facing);
        Vec3 ahead = glm::normalize(facing) * 1.3f;
        GameObject* o = spawn(kZombieWorker, ahead, -facing);
        for (int i = 0; i < 300 && blows.empty(); ++i) steps(1);
        ASSERT_FALSE(blows.empty()) << "facing " << facing.x << "," << facing.z;
        frames(1);
        ASSERT_NE(indicator, nullptr);
        const auto* arrow = indicator->arrowFor(o);
        ASSERT_NE(arrow, nullptr);
        EXPECT_NEAR(arrow->angle, 0, 10) << "facing " << facing.x << "," << facing.z;
    }
}

// Shots leave wounds on the part they strike, never more than the body keeps.
TEST_F(EnemyTemplatesTest, ShotsLeaveWoundsOnThePartTheyStrike) {
    build({0, 0, 0});
    GameObject* o = spawn(kZombieBrute, {0, 0, 6}, {0, 0, -1});
    steps(2);
    auto* wounds = o->getComponent<WoundMarks>();
    ASSERT_NE(wounds, nullptr);
    ImpactSettings settings;  // no impact effects: only the hit itself
    auto shoot = [&](Vec3 from, Vec3 to) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(from, glm::normalize(to - from), hit, 20))
            << "from " << from.x << "," << from.y;
        ASSERT_TRUE(hit.gameObject && hit.gameObject->compareTag("Zombie"))
            << (hit.gameObject ? hit.gameObject->name() : "nothing") << " at " << hit.point.x << ","
            << hit.point.y << "," << hit.point.z;
        resolveShotHit(hit, ProjectileKind::bullet, 1, settings, 0, glm::normalize(to - from));
    };
    // From just in front of the player, who stands at the origin.
    Transform& torso = *o->transform().find("Model/Pelvis/Torso");
    shoot({0, 1.4f, 2}, torso.position() + Vec3{0, 0.25f, 0});
    ASSERT_EQ(wounds->markCount(), 1u);
    EXPECT_EQ(wounds->markedPart(0), &torso.gameObject());
    Transform& hips = *o->transform().find("Model/Pelvis");
    shoot({0.05f, hips.position().y - 0.03f, 2}, {0.05f, hips.position().y - 0.03f, 6});
    ASSERT_EQ(wounds->markCount(), 2u);
    ASSERT_EQ(wounds->markedPart(1), &hips.gameObject());
    // On the front of the hips (they face the player), not inside them or in the air.
    Transform* mark = hips.find("Wound");
    ASSERT_NE(mark, nullptr);
    Vec3 local = hips.inverseTransformPoint(mark->position());
    EXPECT_NEAR(local.z, 0.11f * 1.32f, 0.01f) << "half the hips' depth at the brute's build";
    EXPECT_NEAR(local.y, -0.03f / o->transform().localScale().y, 0.03f);
    for (int i = 0; i < 10; ++i) shoot({0, 1.4f, 2}, torso.position() + Vec3{0, 0.2f, 0});
    EXPECT_EQ(wounds->markCount(), wounds->maxMarks);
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

// A far walker's full rig, which carries the head's hit box, poses only every few
// frames while its far model is drawn; a shot at the head the player sees (the far
// model's) still lands on that hit box on every frame, at 60 and at 20 fps, and
// the box is never far behind the head.
TEST_F(EnemyTemplatesTest, ShotsAtTheDrawnHeadOfAFarWalkerLandOnEveryFrame) {
    for (float dt : {1 / 60.0f, 1 / 20.0f}) {
        build({0, 0, 0});
        GameObject* o = spawn(kZombieOffice, {1.5f, 0, 60}, {0, 0, -1});
        auto* z = o->getComponent<ZombieNormal>();
        ASSERT_TRUE(z && z->headbonelod && z->headcolid);
        auto* fullRig = o->transform().find("Model")->gameObject().getComponent<ProceduralRig>();
        seconds(3, dt);
        ASSERT_EQ(z->anm->currentStateName(0), "run");
        int skipped = 0;
        for (int frame = 0; frame < 12; ++frame) {
            frames(1, dt);
            skipped += fullRig->posesThisFrame() ? 0 : 1;
            const Vec3 eye = camera->transform().position();
            // Where the head's hit box sits on the far model's head, as drawn.
            const Vec3 head = z->headbonelod->transform().transformPoint(z->headcolid->center());
            ASSERT_GT(glm::distance(eye, head), 20) << "far enough for the far model";
            // The hit box trails the drawn head by less than two thirds of its radius.
            const Vec3 box = z->headcolid->transform().transformPoint(z->headcolid->center());
            EXPECT_LT(glm::distance(box, head), z->headcolid->radius() * 2 / 3)
                << dt << " s frames, frame " << frame;
            RaycastHit hit;
            ASSERT_TRUE(Physics::raycast(eye, glm::normalize(head - eye), hit, 100))
                << dt << " s frames, frame " << frame;
            EXPECT_EQ(hit.gameObject, &z->headcolid->gameObject())
                << dt << " s frames, frame " << frame << ": "
                << (hit.gameObject ? hit.gameObject->name() : "nothing");
        }
        EXPECT_GE(skipped, 6) << "the hidden full rig poses at a reduced rate";
    }
}

// Every walker, with a far model or not, poses its full rig (the hit boxes) on
// every frame while it is drawn or within arm's reach of a turn, and only now
// and then while it is behind the player and farther away.
TEST_F(EnemyTemplatesTest, EveryWalkersFullRigPosesLessOftenOnlyWhenUnseenAndFar) {
    build({0, 0, 0});
    struct Place {
        Vec3 at;
        bool everyFrame;
    } places[] = {{{0, 0, 6}, true}, {{0, 0, -5}, true}, {{0, 0, -30}, false}};
    for (std::string_view name : kWalkingZombieTemplates) {
        for (const Place& p : places) {
            GameObject* o = spawn(name, p.at, {0, 0, -1});
            auto* rig = o->transform().find("Model")->gameObject().getComponent<ProceduralRig>();
            int posed = 0;
            for (int frame = 0; frame < 12; ++frame) {
                frames(1);
                posed += rig->posesThisFrame() ? 1 : 0;
            }
            if (p.everyFrame)
                EXPECT_EQ(posed, 12) << name << " at z " << p.at.z;
            else
                EXPECT_LE(posed, 4) << name << " at z " << p.at.z;
            engine->destroyImmediate(*o);
        }
    }
}

TEST_F(EnemyTemplatesTest, CrawlerCrawlsSlowly) {
    build({0, 0, 0});
    GameObject* o = spawn(kZombieCrawler, {0, 0, 20}, {0, 0, -1});
    auto* z = o->getComponent<ZombieNormal>();
    EXPECT_FALSE(z->walkinplace);
    EXPECT_FALSE(z->runinplace);
    // After three seconds the agent's speed and the animation state are both checked, so movement
    // and pose have to agree.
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
