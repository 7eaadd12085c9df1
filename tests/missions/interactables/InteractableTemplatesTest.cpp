// The interactable templates: each builds wired up, and the real barrel and
// obstacle work from their templates.
#include "game/missions/interactables/DrinkMachine.h"
#include "game/missions/interactables/GunMachine.h"
#include "game/missions/interactables/InteractableTemplates.h"
#include "game/missions/interactables/animDoor.h"
#include "game/missions/interactables/barrel.h"
#include "game/missions/interactables/removeobstacle.h"
#include "game/records/ZombieRecord.h"
#include "missions/interactables/InteractableRig.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/ShadowCasterChecks.h"

namespace ob::game::test {
namespace {

// Registers the interactable templates on a fresh engine, builds a scene around one template at a
// time, then works it as a player would: walk up, call Action(), let game time run and look at
// what changed. Tests reach the parts through `placed`, which the next place() call overwrites, so
// one template has to be finished with before another is placed.
class InteractableTemplatesTest : public InteractableRig {
  protected:
    InteractableTemplatesTest() { registerInteractableTemplates(*engine); }
    // The obstacle test adds an Unlockarea handler that holds a reference to a local vector, so
    // handlers must not outlive the test that added them.
    ~InteractableTemplatesTest() override { ZombieRecord::clearAll(); }

    GameObject* placed = nullptr;
    // The new object goes into `placed` instead of being returned, because ASSERT_NE only compiles
    // in a function returning void.
    void place(std::string_view name, Vec3 at = {10, 0, -1}) {
        buildWith([&, name, at](Scene&) { placed = engine->instantiate(name, at); });
        ASSERT_NE(placed, nullptr) << name;
    }
};

TEST_F(InteractableTemplatesTest, DrinkMachinesPromptTheirDrinkAndPrice) {
    struct Case {
        std::string_view name;
        drinkType drink;
        int price;
    };
    for (Case c : {Case{kSpeedDrinkTemplate, drinkType::speedup, kSpeedDrinkPrice},
                   Case{kHealthDrinkTemplate, drinkType::healthup, kHealthDrinkPrice},
                   Case{kAmmoDrinkTemplate, drinkType::ammorefill, kAmmoDrinkPrice}}) {
        place(c.name);
        auto* machine = placed->getComponent<DrinkMachine>();
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(machine->Drink, c.drink);
        EXPECT_EQ(machine->type, DrinkMachine::nameOf(c.drink));
        EXPECT_TRUE(machine->ads);
        auto* front = placed->findChild("Front")->getComponent<MeshRenderer>();
        // Only red, green and blue count here. Pure white has length 1.73 and passes, while a
        // single channel at 1 gives exactly 1 and fails.
        EXPECT_GT(glm::length(Vec3(front->sharedMaterial()->getColor("_EmissionColor"))), 1)
            << "the front is lit";
        enter();
        EXPECT_EQ(promptText(), machine->promptText());
        // The price is looked for as digits inside the prompt, so the wording may change but the
        // amount charged must still be named.
        EXPECT_NE(promptText().find(std::to_string(c.price)), std::string::npos);
    }
}

TEST_F(InteractableTemplatesTest, RouletteHasAnIconAndADisplayGunPerShopGun) {
    place(kGunMachineTemplate);
    auto* machine = placed->getComponent<GunMachine>();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->sprites.size(), 9u);
    EXPECT_EQ(machine->guns.size(), 9u);
    EXPECT_GE(machine->bgsprites.size(), 3u);
    EXPECT_TRUE(machine->img && machine->background && machine->gear && machine->gunHolder);
    EXPECT_TRUE(machine->gearaud && machine->spinaud);
    hud->gold = 1000;
    enter();
    move->Action();
    seconds(7);
    // This has to stop the test on failure, since the next line uses r as an index into the guns.
    ASSERT_TRUE(machine->switchgun);
    EXPECT_TRUE(machine->guns[machine->r]->activeInHierarchy());
}

TEST_F(InteractableTemplatesTest, ObstacleTemplatesCarryTheirAreaCodes) {
    // Area templates count from 1, and the last number is included.
    for (int area = 1; area <= kObstacleAreaTemplates; ++area) {
        place(obstacleTemplate(area));
        EXPECT_EQ(placed->getComponent<removeobstacle>()->areacode, area);
    }
    place(kObstacleTemplate);
    auto* obstacle = placed->getComponent<removeobstacle>();
    std::vector<int> opened;
    ZombieRecord::Unlockarea.add([&](int a) { opened.push_back(a); });
    // The Ref turns false once the object is destroyed, which the raw `placed` pointer cannot
    // show.
    Ref<GameObject> site = placed;
    GameObject* planks = placed->findChild("Barricade");
    // The height is read before clearing because the sinking is measured against it: after 2 s the
    // planks must be more than 1 m lower, and they must be read before the site is destroyed.
    float standing = planks->transform().position().y;
    hud->gold = 1000;
    walkTo({10, 1, 0.5f});
    EXPECT_EQ(promptText(), obstacle->promptText());
    move->Action();
    EXPECT_EQ(opened, std::vector<int>{1});
    seconds(2);
    EXPECT_LT(planks->transform().position().y, standing - 1) << "the barricade sinks away";
    // This makes 3 s since clearing, by which time the whole site must be gone.
    seconds(1);
    EXPECT_FALSE(site);
}

// The cabinets, the barricade and the barrel cast their shadows from plain
// outlines; the lock icon glows, so it casts none.
TEST_F(InteractableTemplatesTest, PiecesCastTheirShadowsFromPlainOutlinesAndTheLockNone) {
    const struct {
        std::string_view name;
        const char* piece;  // nullptr: the root draws it
    } cases[] = {{kHealthDrinkTemplate, "Cabinet"},
                 {kGunMachineTemplate, "Cabinet"},
                 {kObstacleTemplate, "Barricade"},
                 {kBarrelTemplate, nullptr}};
    for (const auto& c : cases) {
        place(c.name);
        GameObject* piece = c.piece ? placed->findChild(c.piece) : placed;
        ASSERT_NE(piece, nullptr) << c.name;
        const auto* renderer = piece->getComponent<MeshRenderer>();
        // The caster check below dereferences both meshes, so a missing one has to end the test
        // here.
        ASSERT_TRUE(renderer && renderer->mesh() && renderer->shadowMesh()) << c.name;
        EXPECT_TRUE(renderer->castShadows) << c.name;
        ob::test::expectCasterOf(*renderer->mesh(), *renderer->shadowMesh(), std::string(c.name));
    }
    // The loop ended on the barrel, which is now in `placed`, so the obstacle is placed again to
    // reach its lock.
    place(kObstacleTemplate);
    EXPECT_FALSE(placed->findChild("Lock Icon")->getComponent<MeshRenderer>()->castShadows);
}

TEST_F(InteractableTemplatesTest, DoorLeafSwingsOpenForThePlayer) {
    place(kDoorTemplate);
    GameObject* hinge = placed->findChild("Hinge");
    // Both angles below are turns away from this starting rotation, so the checks hold however the
    // hinge was first set: 0 degrees is shut, and more than 80 counts as open.
    Quat shut = hinge->transform().localRotation();
    walkTo({10, 1, 1});
    seconds(1);
    EXPECT_GT(glm::degrees(glm::angle(hinge->transform().localRotation() * glm::inverse(shut))),
              80);
    leave();
    seconds(1);
    EXPECT_LT(glm::degrees(glm::angle(hinge->transform().localRotation() * glm::inverse(shut))), 1);
}

TEST_F(InteractableTemplatesTest, BarrelLeavesItsWreckAndExplosion) {
    place(kBarrelTemplate, {2, 0, 0});  // 2 m from the player
    EXPECT_TRUE(placed->compareTag("barrel"));
    auto* renderer = placed->getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->getColor("_EmissionColor"), (Vec4{0, 0, 0, 1}));
    auto* b = placed->getComponent<barrel>();
    // The wreck and the blast are taken from the component before the hits, because the component
    // is destroyed together with its barrel.
    Ref<GameObject> shell = placed, wreck = b->burnedBarr, blast = b->explosion;
    for (int hit = 0; hit < 3; ++hit) b->healthDec();
    frames(2);
    EXPECT_FALSE(shell);
    ASSERT_TRUE(wreck);
    EXPECT_TRUE(wreck->activeInHierarchy());
    EXPECT_TRUE(blast->activeInHierarchy());
    // At 2 m the blast costs the player 30 of 100 health.
    EXPECT_FLOAT_EQ(hud->Health, 70);
}

}  // namespace
}  // namespace ob::game::test
