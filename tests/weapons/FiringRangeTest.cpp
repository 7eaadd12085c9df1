// The training ground's firing range with the real bullet and effect
// templates: every panel answers with its own impact, the dummies take body
// and head shots, topple and stand up again.
#include <map>

#include "WeaponRig.h"
#include "game/weapons/FiringRange.h"
#include "game/weapons/PracticeDummy.h"
#include "game/weapons/WeaponTemplates.h"

namespace ob::game {
namespace {

// Fires real bullet templates at a built range and reads back what they leave behind: impact
// objects parented to what was hit, health taken from dummies, and coins reported through a
// delegate. The bullets are spawned directly, with no gun or player, so damage is the template's
// own. The fixture registers the templates before any shot, and shootAt runs the frames a bullet
// needs to land, so results can be read right after it returns.
class FiringRangeTest : public ob::test::EngineFixture {
  protected:
    FiringRangeTest() {
        bl_DamageDelegate::clearAll();
        engine->addSystem<PhysicsWorld>();
        engine->addSystem<AudioSystem>(*engine);
        registerWeaponTemplates(*engine);
        coinId = bl_DamageDelegate::increaseCoin.add([this](int amt) { coins += amt; });
        loadScene([this](Scene& scene) { range = buildFiringRange(scene, {0, 0, 0}); });
        frames(1);
    }
    // The coin handler captures this fixture, so it must be gone before the fixture is.
    ~FiringRangeTest() override { bl_DamageDelegate::clearAll(); }

    // Spawns the bullet already turned towards the target, so the two points must differ. Two
    // frames are enough for the 5 to 6 units used here.
    void shootAt(Vec3 target, Vec3 from = {0, 1.6f, 0}) {
        engine->instantiate(weapon_templates::bullet, from, lookRotation(target - from));
        frames(2);
    }
    static int childrenNamed(const GameObject& o, const std::string& name) {
        int n = 0;
        // Counts direct children only; each comparison adds 0 or 1.
        for (Transform* c : o.transform().children()) n += c->gameObject().name() == name;
        return n;
    }

    FiringRange range;
    int coins = 0;
    std::uint64_t coinId = 0;
};

TEST_F(FiringRangeTest, EveryPanelAnswersWithItsSurfacesImpact) {
    const std::map<std::string, std::string> impactOf = {
        {"Metal", "MetalImpact"}, {"Concrete", "ConcreteImpact"}, {"Wood", "WoodImpact"},
        {"Glass", "GlassImpact"}, {"Rock", "RockImpact"},         {"Dirt", "DirtImpact"},
        {"Tree", "TreeImpact"},   {"Water", "WaterImpact"},       {"Destructible", "BulletHole"}};
    // The equal counts, together with at(), which throws on a tag missing from the map, catch a
    // panel added without its impact.
    ASSERT_EQ(range.panels.size(), impactOf.size());
    for (GameObject* panel : range.panels) {
        shootAt(panel->transform().position(), panel->transform().position() + Vec3{0, 0.2f, -5});
        EXPECT_EQ(childrenNamed(*panel, impactOf.at(panel->tag()) + "(Clone)"), 1) << panel->tag();
    }
    EXPECT_EQ(coins, 0);
    // Impacts remove themselves.
    seconds(11);
    for (GameObject* panel : range.panels)
        EXPECT_EQ(panel->transform().childCount(), 0u) << panel->tag();
}

TEST_F(FiringRangeTest, DummiesTakeBodyAndHeadShotsToppleAndStandUp) {
    PracticeDummy& d = *range.dummies[1];
    Transform& body = d.transform();
    // Both points are copied while the dummy stands, and the later shots reuse them.
    Vec3 chest = body.position();
    Vec3 head = body.find("Head")->position();
    // A bare bullet template carries 20; the gun sets its own damage.
    shootAt(chest, chest + Vec3{0, 0, -6});
    EXPECT_EQ(d.health, 180);
    EXPECT_EQ(coins, 10);
    shootAt(head, head + Vec3{0, 0, -6});
    // The head doubles the damage: 180 - 2 * 20 = 140. It also doubles the coins, from 10 to 20,
    // for 30 in total.
    EXPECT_EQ(d.health, 140);
    EXPECT_EQ(d.headshots, 1);
    EXPECT_EQ(coins, 30);
    EXPECT_EQ(childrenNamed(body.find("Head")->gameObject(), "BloodImpact(Clone)"), 1);
    // At 40 a shot, 140 falls to 100, 60 and 20, so the fourth shot is the one that topples the
    // dummy.
    for (int i = 0; i < 4; ++i) shootAt(head, head + Vec3{0, 0, -6});
    EXPECT_TRUE(d.down);
    seconds(3.6);
    EXPECT_FALSE(d.down);
    EXPECT_EQ(d.health, d.maxHealth);
}

}  // namespace
}  // namespace ob::game
