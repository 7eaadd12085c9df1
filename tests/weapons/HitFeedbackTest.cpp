// What the armed player sees of a fight: the damage-direction arrow on screen,
// the blood overlay's strength, the muzzle flash and the ejected case.
#include <cmath>

#include "ArmedPlayerRig.h"
#include "game/player/MouseLookScript.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/weapons/MuzzleFlashPulse.h"
#include "game/weapons/gunShell.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DamageIndicator.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace ob::game {
namespace {

using test::ArmedPlayerRig;

class HitFeedbackTest : public ArmedPlayerRig {
  protected:
    void face(float yaw) {
        auto* look = player->getComponent<MouseLookScript>();
        look->wantedYRotation = look->currentYRotation = yaw;
        frames(2);
    }
    GameObject& attackerAt(Vec3 offset) {
        GameObject& z = engine->activeScene()->create("Attacker");
        z.transform().setPosition(player->transform().position() + offset);
        return z;
    }
    ui::DamageIndicator& indicator() { return *engine->findObjectOfType<ui::DamageIndicator>(); }
};

// Screen directions: x to the right, y up.
TEST_F(HitFeedbackTest, TheDirectionArrowSitsTowardTheAttackerAndPointsAtIt) {
    const float d = std::sqrt(0.5f);
    const struct {
        float yaw;    // degrees the player has turned right
        Vec3 offset;  // of the attacker from the player, world metres (z north, x east)
        Vec2 onScreen;
    } cases[] = {
        {0, {0, 0, 1.2f}, {0, 1}},     // arm's length ahead
        {0, {0, 0.8f, 1.2f}, {0, 1}},  // ahead, head high
        {0, {3, 0, 0}, {1, 0}},        // right
        {0, {-3, 0, 0}, {-1, 0}},      // left
        {0, {0, 0, -3}, {0, -1}},      // behind
        {0, {2, 0, 2}, {d, d}},        // ahead and right
        {90, {3, 0, 0}, {0, 1}},       // turned east, attacker east
        {90, {0, 0, 3}, {-1, 0}},      // turned east, north is to the left
        {180, {0, 0, 3}, {0, -1}},     // turned round
        {-45, {-2, 0, 2}, {0, 1}},     // turned north-west, attacker north-west
        {-45, {2, 0, 2}, {1, 0}},      // turned north-west, north-east is to the right
        {405, {0, 0, -3}, {d, -d}},    // a yaw past a full turn: behind, to the right
    };
    ui::DamageIndicator& ind = indicator();
    for (const auto& c : cases) {
        face(c.yaw);
        GameObject& z = attackerAt(c.offset);
        move->takeDamage(1, &z);
        frames(1);
        const auto* arrow = ind.arrowFor(&z);
        ASSERT_NE(arrow, nullptr);
        ui::Image& img = *arrow->image;
        const Vec2 centre =
            ind.gameObject().getComponent<ui::RectTransform>()->screenRect().center();
        Vec2 out = img.rectTransform()->screenRect().center() - centre;
        ASSERT_GT(glm::length(out), 1);
        out = glm::normalize(out);
        // The quad is turned counter-clockwise by its z angle; the arrow is drawn pointing up.
        float turn = glm::radians(img.transform().localEulerAngles().z);
        Vec2 tip{-std::sin(turn), std::cos(turn)};
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " offset " << c.offset.x << ","
                                        << c.offset.y << "," << c.offset.z);
        EXPECT_NEAR(out.x, c.onScreen.x, 0.02f);
        EXPECT_NEAR(out.y, c.onScreen.y, 0.02f);
        EXPECT_NEAR(tip.x, c.onScreen.x, 0.02f);
        EXPECT_NEAR(tip.y, c.onScreen.y, 0.02f);
        engine->destroy(z);
        frames(1);
    }
}

// The overlay's opacity is the HUD's, step by step; the vignette shows it at
// full strength along the screen's edges and leaves the aim clear.
TEST_F(HitFeedbackTest, AtThirtyOneHealthTheEdgesTurnAsRedAsTheOverlayOpacitySays) {
    auto* hud = engine->findObjectOfType<bl_HudDamageManager>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->m_canvasGroup && hud->blood);
    GameObject& zombie = attackerAt({0, 0, 1.2f});
    move->takeDamage(69, &zombie);
    ASSERT_FLOAT_EQ(hud->Health, 31);
    EXPECT_FLOAT_EQ(hud->Alpha, 0.69f);
    // Before the fade delay the opacity closes dt x FadeSpeed of the gap each 0.02 s step.
    float expected = hud->m_canvasGroup->alpha;
    for (int step = 0; step < 40; ++step) {
        frames(1, 0.02f);
        expected += (0.69f - expected) * 0.02f * hud->FadeSpeed;
    }
    EXPECT_NEAR(hud->m_canvasGroup->alpha, expected, 1e-4f);
    EXPECT_GT(expected, 0.15f);

    const ui::RawImage& overlay = *hud->blood;
    ASSERT_TRUE(overlay.texture);
    const Image& art = *overlay.texture;
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &art.pixels[(static_cast<std::size_t>(y) * art.width + x) * 4];
        return Vec4{p[0], p[1], p[2], p[3]} / 255.0f;
    };
    EXPECT_EQ(overlay.color, Vec4(1)) << "a tint would weaken the opacity the HUD sets";
    const struct {
        int x, y;
        bool red;
    } spots[] = {{0, 0, true},
                 {0, art.height / 2, true},
                 {art.width / 2, art.height - 1, true},
                 {art.width - 1, art.height / 2, true},
                 {art.width / 2, art.height / 2, false},
                 {art.width / 2 + art.width / 8, art.height / 2 - art.height / 8, false}};
    for (const auto& s : spots) {
        Vec4 c = pixel(s.x, s.y);
        SCOPED_TRACE(testing::Message() << "pixel " << s.x << "," << s.y);
        if (s.red) {
            EXPECT_FLOAT_EQ(c.a, 1);
            EXPECT_GT(c.r, 4 * std::max(c.g, c.b));
        } else {
            EXPECT_FLOAT_EQ(c.a, 0);
        }
    }
}

// A pistol shot: a brass case the size of a real one flies out to the right and
// lies on the floor (not a glowing card in front of the eye), and the flash's
// light flares and dies within a tenth of a second.
TEST_F(HitFeedbackTest, AShotThrowsASmallBrassCaseAndFlashesAShortLight) {
    in().setVirtualAxis("Shoot", 1);
    frames(1);
    in().setVirtualAxis("Shoot", 0);
    auto* shell = engine->findObjectOfType<gunShell>();
    ASSERT_NE(shell, nullptr);
    GameObject& thrown = shell->gameObject();
    EXPECT_TRUE(thrown.getComponentsInChildren<ParticleSystem>().empty());
    auto renderers = thrown.getComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 1u);
    const BoundingSphere bounds = renderers[0]->worldBounds();
    EXPECT_LT(bounds.radius, 0.03f) << "a pistol case is a couple of centimetres long";
    ASSERT_TRUE(renderers[0]->sharedMaterial() == nullptr ||
                !renderers[0]->sharedMaterial()->unlit())
        << "lit like the gun, not glowing";

    auto* flash = engine->findObjectOfType<MuzzleFlashPulse>();
    ASSERT_NE(flash, nullptr);
    Ref<Light> light = flash->light;
    ASSERT_TRUE(light);
    frames(1);
    const float early = light->intensity;
    frames(2);
    EXPECT_GT(early, 0);
    EXPECT_LT(light->intensity, early) << "the light dies away";
    frames(4);
    EXPECT_FALSE(light) << "gone with its flash";

    const Vec3 port = player->transform().inverseTransformPoint(thrown.transform().position());
    seconds(0.6);
    const Vec3 landed = thrown.transform().position();
    EXPECT_GT(player->transform().inverseTransformPoint(landed).x, port.x) << "out to the right";
    EXPECT_NEAR(landed.y, 0, 0.03f) << "on the floor";
}

}  // namespace
}  // namespace ob::game
