// The shared mission base: placing a mission's template copies and picking spawn points.
#include "game/missions/base/MissionScene.h"
#include "game/missions/base/SpawnAreas.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace ob::game {
namespace {

// Covers three helpers of the mission scenes on small scenes built in each test: template
// placement, the choice of spawn points by open area and line of sight, and the start cover.
class MissionBaseTest : public ob::test::EngineFixture {};

TEST_F(MissionBaseTest, PlacesEachCopyFacingItsYawAndSkipsTemplatesTheBuildLacks) {
    engine->addTemplate("Crate", [](GameObject& root) { root.setTag("Crate"); });
    const Placement placements[] = {
        {"Crate", {1, 0, 2}, 90}, {"Missing Shop", {0, 0, 0}, 0}, {"Crate", {-3, 0, 5}, 180}};
    loadScene([&](Scene& s) { placeTemplates(s, placements, "MissionBaseTest"); });

    std::vector<GameObject*> crates;
    for (GameObject* o : engine->activeScene()->rootObjects())
        if (o->name() == "Crate(Clone)") crates.push_back(o);
    ASSERT_EQ(crates.size(), 2u) << "the missing template leaves only its own place empty";
    // Forward is +Z at yaw 0, so 90 gives +X and 180 gives -Z. The crates are compared in the
    // order they were placed.
    const struct {
        Vec3 at, facing;
    } expected[] = {{{1, 0, 2}, {1, 0, 0}}, {{-3, 0, 5}, {0, 0, -1}}};
    for (std::size_t i = 0; i < crates.size(); ++i) {
        const Transform& t = crates[i]->transform();
        EXPECT_NEAR(glm::distance(t.position(), expected[i].at), 0, 1e-5f) << i;
        EXPECT_NEAR(glm::distance(t.forward(), expected[i].facing), 0, 1e-5f) << i;
    }
}

TEST_F(MissionBaseTest, SpawnPointsComeFromOpenAreasAndOnlyFromBehindTheViewer) {
    GameObject* viewer = nullptr;
    std::vector<inspos> areas;
    loadScene([&](Scene& s) {
        viewer = &s.create("Viewer");  // at the origin, facing +Z
        // Area 0 has one point ahead of the viewer, area 1 one point behind, and area 2 none at
        // all.
        areas = buildSpawnAreas(s, {{{0, 0, 10}}, {{0, 0, -10}}, {}});
    });
    ASSERT_EQ(areas.size(), 3u);
    const struct {
        const char* what;
        Vec3 point;
        // With no viewer any point counts as behind, while a point exactly on the viewer does not.
        bool viewerThere, behind;
    } sides[] = {{"in front", {0, 0, 10}, true, false},
                 {"behind", {0, 0, -10}, true, true},
                 {"on the viewer", {0, 0, 0}, true, false},
                 {"no viewer", {0, 0, 10}, false, true}};
    for (const auto& c : sides)
        EXPECT_EQ(isBehind(c.viewerThere ? viewer : nullptr, c.point), c.behind) << c.what;

    // -1 stands for no open area, so a caller must test for it before using the result as an
    // index.
    EXPECT_EQ(randomOpenArea({false, false, false}), -1);
    Vec3 at{0};
    // The choice is random, so it is repeated; with a single area open every draw must give the
    // same answer.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(randomOpenArea({false, true, false}), 1);
        EXPECT_TRUE(pickPointBehind(areas, {false, true, false}, viewer, at));
        EXPECT_EQ(at, Vec3(0, 0, -10));
        EXPECT_FALSE(pickPointBehind(areas, {true, false, false}, viewer, at)) << "in sight";
        EXPECT_FALSE(pickPointBehind(areas, {false, false, true}, viewer, at)) << "an empty area";
    }
}

TEST_F(MissionBaseTest, AStartCoverOutsideTheMissionsHasNoTitleCard) {
    GameObject* cover = nullptr;
    loadScene([&](Scene& s) {
        addStartCover(s, Vec4{0, 0, 0, 1});
        cover = findRootObject(s, "Start Cover");
    });
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(cover->findChild("Cover"), nullptr);
    // The "Cover" child was found just above, so a null here means that the card itself is absent
    // and not its parent.
    EXPECT_EQ(cover->findChild("Cover/Title Card"), nullptr);
}

}  // namespace
}  // namespace ob::game
