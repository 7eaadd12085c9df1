// The laser sight's dot and beam, and the ejected case's clink and removal.
#include "WeaponRig.h"
#include "game/weapons/gunShell.h"
#include "game/weapons/lazer.h"
#include "platform/render/LineRenderer.h"

namespace ob::game {
namespace {

using test::WeaponRig;

class SightAndCaseTest : public WeaponRig {};

TEST_F(SightAndCaseTest, LaserDotSitsOnWhatTheBeamMeetsWithinSeventyMetres) {
    lazer* laser = nullptr;
    GameObject* wall = nullptr;
    build([&](Scene& scene) {
        wall = &scene.create("Wall");
        wall->transform().setPosition({0, 1.5f, 20});
        // The box is 1 deep and centred on z = 20, so its near face lies at 19.5, where the dot
        // and the beam's end are expected.
        wall->addComponent<BoxCollider>().setSize({10, 10, 1});
        GameObject& l = scene.create("Laser");
        l.transform().setPosition({0, 1.5f, 0});
        auto& line = l.addComponent<LineRenderer>();
        // The points are in the laser's own space. It stands unrotated at z = 0, so local and
        // world z agree and both checks can use 19.5.
        line.useWorldSpace = false;
        line.points = {Vec3{0}, Vec3{0, 0, 1}};
        GameObject& dot = scene.create("Dot", &l);
        laser = &l.addComponent<lazer>();
        laser->point = &dot;
    });
    frames(2);
    // The test sets only point; the laser has to find its line by itself.
    ASSERT_TRUE(laser->line);
    EXPECT_TRUE(laser->point->activeSelf());
    EXPECT_NEAR(laser->point->transform().position().z, 19.5f, 1e-3);
    EXPECT_NEAR(laser->line->points[1].z, 19.5f, 1e-3);
    // Beyond reach: the dot hides and the beam keeps its last length.
    wall->transform().setPosition({0, 1.5f, 80});
    // The near face is now at 79.5, past the 70 m reach.
    frames(3);
    EXPECT_FALSE(laser->point->activeSelf());
    EXPECT_NEAR(laser->line->points[1].z, 19.5f, 1e-3);
}

TEST_F(SightAndCaseTest, CaseClinksQuietlyOnLandingAndGoesSoonAfter) {
    AudioSource* clink = nullptr;
    Ref<GameObject> shell;
    build([&](Scene& scene) {
        GameObject& c = scene.create("Case");
        clink = &c.addComponent<AudioSource>(AudioClip::silence("clink", 0.3));
        c.addComponent<gunShell>();
        shell = &c;
    });
    // The clink starts between 0.75 and 0.85 s. Its clip lasts 0.3 s, so it is still sounding at
    // the second check.
    seconds(0.75);
    EXPECT_FALSE(clink->isPlaying());
    seconds(0.1);
    EXPECT_TRUE(clink->isPlaying());
    EXPECT_GE(clink->volume(), 0.02f);
    EXPECT_LE(clink->volume(), 0.15f);
    // Brings the time to 2.25 s with the case still there; it must be gone by 2.35 s.
    seconds(1.4);
    EXPECT_TRUE(shell);
    seconds(0.1);
    EXPECT_FALSE(shell);
}

}  // namespace
}  // namespace ob::game
