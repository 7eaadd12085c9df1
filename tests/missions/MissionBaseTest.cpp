// The shared mission base: placing a mission's template copies.
#include "game/missions/base/MissionScene.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

// Checks that each placement gives one copy of its template at the right spot and heading, and
// that a name with no registered template is passed over.
class MissionBaseTest : public ob::test::EngineFixture {};

TEST_F(MissionBaseTest, PlacesEachCopyFacingItsYawAndSkipsTemplatesTheBuildLacks) {
    engine->addTemplate("Crate", [](GameObject& root) { root.setTag("Crate"); });
    // The unknown name stands between the two crates, so placing that stopped at the first failure
    // would give one crate, not two.
    const Placement placements[] = {
        {"Crate", {1, 0, 2}, 90}, {"Missing Shop", {0, 0, 0}, 0}, {"Crate", {-3, 0, 5}, 180}};
    loadScene([&](Scene& s) { placeTemplates(s, placements, "MissionBaseTest"); });

    std::vector<GameObject*> crates;
    for (GameObject* o : engine->activeScene()->rootObjects())
        if (o->name() == "Crate(Clone)") crates.push_back(o);
    ASSERT_EQ(crates.size(), 2u) << "the missing template leaves only its own place empty";
    // Yaw 0 looks along +Z, so 90 turns forward to +X and 180 to -Z.
    const struct {
        Vec3 at, facing;
    } expected[] = {{{1, 0, 2}, {1, 0, 0}}, {{-3, 0, 5}, {0, 0, -1}}};
    for (std::size_t i = 0; i < crates.size(); ++i) {
        const Transform& t = crates[i]->transform();
        EXPECT_NEAR(glm::distance(t.position(), expected[i].at), 0, 1e-5f) << i;
        EXPECT_NEAR(glm::distance(t.forward(), expected[i].facing), 0, 1e-5f) << i;
    }
}

}  // namespace
}  // namespace ob::game
