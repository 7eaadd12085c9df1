// Rendered scenes read back from the window: lighting, depth of field,
// vignette, fog, bloom, shadows, render targets and batching, checked by pixel
// statistics rather than golden images.
#include <GL/glcorearb.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/FramePlan.h"
#include "platform/render/PostProcessVolume.h"

namespace ob::test {
namespace {

// Each test builds a small scene, draws it with render(), and judges the returned image or the
// renderer's counters against another patch, another frame or a fixed bound. Settings, camera and
// objects have to be in place before render(), since a frame shows the scene as it then stands.
// References to lights, materials and the effects profile are kept so that a single setting can
// change between two frames. Camera::main() turns world points into the pixels to sample, which
// ties those samples to the camera set up earlier in the test. The derived fixture at the end
// repeats the lighting, shadow and glow checks on a GL without float colour targets.
class RenderedSceneTest : public RenderFixture {
  protected:
    PostProcessProfile& volume() {
        // Created on first use, so a test that never calls volume() draws with no effects volume
        // in its scene. Later calls return the same profile, and settings made for one frame carry
        // over to the next.
        if (!volume_) volume_ = &scene().create("Volume").addComponent<PostProcessVolume>();
        PostProcessProfile& p = volume_->profile();
        return p;
    }
    // Pixels along row y whose brightness lies strictly between lo and hi.
    static int inBetween(const Image& im, int y, float lo, float hi) {
        int n = 0;
        for (int x = 0; x < im.width; ++x) {
            float b = pixel(im, x, y);
            // Both bounds are exclusive, so flat areas that sit exactly at lo or hi are not
            // counted as edge pixels.
            if (b > lo && b < hi) ++n;
        }
        return n;
    }
    // A 40 m ground seen from 12 m up, under a sun low in the west (its light
    // travels toward +X) that casts shadows at a level with soft ones.
    GameObject& sunlitGroundFromAbove() {
        // Dim ambient light keeps shaded ground well below sunlit ground, which gives the shadow
        // tests their contrast.
        settings->ambientLight = Vec3{0.15f};
        settings->setQualityLevel(4);
        // Pitched down 55 degrees from 12 m up, the view's centre meets the ground 12 / tan 55 =
        // 8.4 m ahead, at about z 0.4, close to where the tests stand their casters.
        addCamera({0, 12, -8}, {55, 0, 0});
        // At a 50 degree elevation a shadow is height / tan 50 long, or 0.84 of the caster's
        // height: a 4 m block throws about 3.4 m.
        addSun({50, 90, 0}, 0.7f).shadows = true;
        return addMesh("Ground", mesh::plane({40, 40}), {0, 0, 0});
    }
    // Null until volume() first runs. The component belongs to the scene object that holds it, so
    // this pointer is not deleted here.
    PostProcessVolume* volume_ = nullptr;
};

TEST_F(RenderedSceneTest, ALitBoxIsBrighterThanTheBackgroundAndTheSunMatters) {
    settings->ambientLight = Vec3{0.1f};
    addCamera({0, 1.5f, -5}, {10, 0, 0});
    Light& sun = addSun({40, 30, 0}, 1.5f);
    addMesh("Box", mesh::box(Vec3{2}), {0, 1, 0});
    // Samples the middle of the image. The view drops 10 degrees from y 1.5, so over the 4 m to
    // the box's front it falls to about y 0.8, well inside that face.
    auto face = [&](const Image& im) {
        return brightness(im, kWidth / 2 - 10, kHeight / 2 - 10, kWidth / 2 + 10, kHeight / 2 + 10);
    };
    Image lit = render();
    EXPECT_GT(face(lit), brightness(lit, 0, 0, 10, 10) + 60);
    // Nothing but the sun changes between the two frames, so the drop in brightness can't come
    // from the box's colour or the ambient light.
    sun.intensity = 0;
    EXPECT_LT(face(render()), face(lit) - 60) << "the sun, not the colour, brightens the face";
}

TEST_F(RenderedSceneTest, DepthOfFieldBlursAnEdge) {
    addCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    // A bright unlit slab filling the left half of the view at 10 m.
    GameObject& slab = addMesh("Slab", mesh::box({20, 20, 0.1f}), {-10, 0, 0});
    // Unlit gives the slab one flat brightness, so a value between it and the black background can
    // be put down to the edge.
    slab.getComponent<MeshRenderer>()->material().setUnlit(true);
    PostProcessProfile& p = volume();
    // Bloom would also spread light over the edge and add in-between pixels to the count.
    p.bloom.active = false;
    p.depthOfField.active = false;
    Image plain = render();
    // Pixels between the black and the slab's own brightness lie on the edge.
    const float hi = pixel(plain, 5, kHeight / 2) - 15;
    // The bounds keep clear of both flat areas. If the slab reads 255, hi is 240 and a pixel
    // counts when it lies between 25 and 240.
    int sharp = inBetween(plain, kHeight / 2, 25, hi);
    p.depthOfField.active = true;
    p.depthOfField.focusDistance = 10;  // in focus: still sharp
    // The slab stands 10 m from the camera, so this focus distance puts its edge in the sharp zone
    // with the effect switched on. It shows that blur comes from distance and not merely from
    // enabling the effect.
    int focused = inBetween(render(), kHeight / 2, 25, hi);
    p.depthOfField.focusDistance = 0.1f;  // the sweep's end: everything blurred
    int blurred = inBetween(render(), kHeight / 2, 25, hi);
    EXPECT_LE(sharp, 2);
    EXPECT_LE(focused, 3);
    EXPECT_GE(blurred, 6) << "the edge spreads over several pixels";
}

TEST_F(RenderedSceneTest, VignetteDarkensCornersOnly) {
    // The scene is empty and the background one even grey, so a difference between corner and
    // centre has to come from the vignette.
    addCamera({0, 0, 0}, {0, 0, 0}, {0.6f, 0.6f, 0.6f, 1});
    PostProcessProfile& p = volume();
    p.bloom.active = false;
    Image plain = render();
    p.vignette.active = true;
    p.vignette.intensity = 0.5f;
    Image framed = render();
    float corner = brightness(framed, 0, 0, 8, 8), cornerBefore = brightness(plain, 0, 0, 8, 8);
    float centre =
        brightness(framed, kWidth / 2 - 4, kHeight / 2 - 4, kWidth / 2 + 4, kHeight / 2 + 4);
    float centreBefore =
        brightness(plain, kWidth / 2 - 4, kHeight / 2 - 4, kWidth / 2 + 4, kHeight / 2 + 4);
    // The two limits work together: a corner must lose more than 40 levels while the centre moves
    // by no more than 4, which rules out a vignette that simply darkens the entire image.
    EXPECT_LT(corner, cornerBefore - 40);
    EXPECT_NEAR(centre, centreBefore, 4);
}

TEST_F(RenderedSceneTest, FogFadesAFarObjectTowardTheFogColour) {
    addCamera({0, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1});
    settings->ambientLight = Vec3{1};
    // Squared exponential fog keeps exp(-(density * distance)^2) of a surface's colour. At 0.02
    // the near face, 4.5 m away, keeps about 99 percent and the far face, 90 m away, about 4
    // percent. The fog matches the grey background.
    settings->fog = {true, Fog::Mode::exponentialSquared, Vec3{0.5f}, 0.02f, 0, 0};
    // Two red boxes of the same apparent size: one at 5 m, one at 100 m.
    addMesh("Near", mesh::box(Vec3{1}), {-1.2f, 0, 5}, {1, 0, 0, 1});
    // Size and offset grow with distance: 20 / 100 equals 1 / 5, and 24 / 100 equals 1.2 / 5. The
    // boxes therefore sit at mirrored places in the view, and distance is what sets them apart.
    addMesh("Far", mesh::box(Vec3{20}), {24, 0, 100}, {1, 0, 0, 1});
    Image im = render();
    // Red minus green is 0 for a grey of whatever brightness, so this measures how much of the
    // box's own colour survives the fog. Pixels are four bytes each, stored row by row.
    auto redness = [&](int x, int y) {
        const std::uint8_t* px = &im.pixels[(static_cast<std::size_t>(y) * im.width + x) * 4];
        return static_cast<int>(px[0]) - static_cast<int>(px[1]);
    };
    // The points lie on the faces turned to the camera: 5 - 0.5 = 4.5 m for the near box and 100 -
    // 10 = 90 m for the far one.
    Vec3 nearScreen = Camera::main()->worldToScreenPoint({-1.2f, 0, 4.5f});
    Vec3 farScreen = Camera::main()->worldToScreenPoint({24, 0, 90});
    int nearRed = redness(static_cast<int>(nearScreen.x), static_cast<int>(nearScreen.y));
    int farRed = redness(static_cast<int>(farScreen.x), static_cast<int>(farScreen.y));
    EXPECT_GT(nearRed, 150);
    EXPECT_LT(farRed, 40) << "the far box is mostly fog";
    // A trace of red must remain. Exactly 0 would also be the reading if the far box were not
    // drawn and the grey background showed instead.
    EXPECT_GT(farRed, 0);
}

TEST_F(RenderedSceneTest, BloomSpreadsLightAroundAnEmissiveObject) {
    addCamera({0, 0, -6}, {0, 0, 0}, {0, 0, 0, 1});
    GameObject& lamp = addMesh("Lamp", mesh::sphere(0.3f), {0, 0, 0}, {0, 0, 0, 1});
    // The base colour is black, so what the lamp shows comes from its emission. The values lie
    // well above 1 to give bloom a strong source.
    lamp.getComponent<MeshRenderer>()->material().setColor("_EmissionColor", {6, 5, 3, 1});
    PostProcessProfile& p = volume();
    p.bloom.active = false;
    Image plain = render();
    p.bloom.active = true;
    p.bloom.intensity = 1;
    Image glowing = render();
    // A ring just outside the sphere's edge (about 27 px radius at this size).
    int cx = kWidth / 2, cy = kHeight / 2;
    float before = brightness(plain, cx + 34, cy - 3, cx + 44, cy + 3);
    float after = brightness(glowing, cx + 34, cy - 3, cx + 44, cy + 3);
    // Near black without bloom proves that the sampled patch misses the sphere itself, so the gain
    // below has to be spread light.
    EXPECT_LT(before, 3);
    EXPECT_GT(after, before + 8);
}

TEST_F(RenderedSceneTest, TheSunCastsAShadowWithinTheShadowDistance) {
    sunlitGroundFromAbove();
    addMesh("Block", mesh::box({2, 4, 2}), {0, 2, 0});
    // The block ends at x 1 and its shadow runs about 3.4 m further, to x 4.4, so x 2.5 is in
    // shade. The open point has the same x but lies 4 m aside, beyond the block's 2 m width.
    Vec3 shade = Camera::main()->worldToScreenPoint({2.5f, 0, 0});
    Vec3 open = Camera::main()->worldToScreenPoint({2.5f, 0, -4});
    auto at = [&](const Image& im, Vec3 p) {
        return brightness(im, int(p.x) - 2, int(p.y) - 2, int(p.x) + 2, int(p.y) + 2);
    };
    Image im = render();
    EXPECT_LT(at(im, shade), at(im, open) - 50);
    // With the distance at 0 the same two points must match, which shows that the difference above
    // was the shadow and not uneven lighting of the ground.
    settings->setShadowDistance(0);
    im = render();
    EXPECT_NEAR(at(im, shade), at(im, open), 6) << "no shadows at distance 0";
}

TEST_F(RenderedSceneTest, ACasterOutOfViewStillShadowsWhatIsInView) {
    settings->ambientLight = Vec3{0.15f};
    settings->setQualityLevel(4);
    addCamera({0, 10, 0}, {90, 0, 0});       // straight down: the ground from x -10 to 10
    Light& sun = addSun({50, 90, 0}, 0.7f);  // the light travels toward +X
    sun.shadows = true;
    addMesh("Ground", mesh::plane({60, 60}), {0, 0, 0});
    // A tower left of the view whose shadow (6.7 m long) reaches into it.
    addMesh("Tower", mesh::box({2, 8, 2}), {-14, 4, 0});
    // The tower's right side is at x -13, so its shadow covers x -13 to about -6.3. The sample at
    // -8 is inside both the shadow and the view, whose left border is at -10.
    Vec3 shade = Camera::main()->worldToScreenPoint({-8, 0, 0});
    Vec3 open = Camera::main()->worldToScreenPoint({-8, 0, -4});
    // Stops the test if the point falls off the left of the image, where there would be no pixels
    // to sample.
    ASSERT_GT(shade.x, 0);
    auto at = [&](const Image& im, Vec3 p) {
        return brightness(im, int(p.x) - 2, int(p.y) - 2, int(p.x) + 2, int(p.y) + 2);
    };
    Image im = render();
    EXPECT_LT(at(im, shade), at(im, open) - 50);
}

TEST_F(RenderedSceneTest, ACasterWhoseShadowFallsBehindTheCameraIsNotDrawnIntoTheMap) {
    settings->setQualityLevel(4);
    addCamera({0, 2, 0}, {0, -90, 0});       // looking toward -X, into the light
    Light& sun = addSun({50, 90, 0}, 0.7f);  // the light travels toward +X
    sun.shadows = true;
    addMesh("Ground", mesh::plane({60, 60}), {0, 0, 0});
    // Its shadow starts at x -9 and runs toward the camera to about -5.6, still ahead of the
    // camera, so this box has to be drawn into the shadow map.
    addMesh("Ahead", mesh::box({2, 4, 2}), {-10, 2, 0});
    render();
    // The baseline is a total for the scene so far, which is why the later frames are compared
    // with it and not with a box's own triangle count.
    const std::size_t ahead = renderer->stats().shadowTriangles;
    EXPECT_GT(ahead, 0u);
    // This shadow covers x 11 to about 14.4, behind a camera at x 0 that looks toward -X. It can't
    // touch a visible surface, so the box should add no shadow triangles.
    addMesh("Behind", mesh::box({2, 4, 2}), {10, 2, 0});
    render();
    EXPECT_EQ(renderer->stats().shadowTriangles, ahead) << "its shadow runs away from the view";
    // The control case: a further box whose shadow does fall in view must raise the count. Without
    // it, a counter that never moved would pass the equality above.
    addMesh("Aside", mesh::box({2, 4, 2}), {-10, 2, 3});
    render();
    EXPECT_GT(renderer->stats().shadowTriangles, ahead) << "one in view casts";
}

TEST_F(RenderedSceneTest, AShadowMeshCastsInTheMeshsPlace) {
    // With the ground out of the shadow pass, the tower is the one caster left, and the shadow
    // triangle count can be compared exactly.
    sunlitGroundFromAbove().getComponent<MeshRenderer>()->castShadows = false;
    GameObject& tower = addMesh("Tower", mesh::sphere(1.2f, Vec4{1}, 24, 16), {0, 2, 0});
    const SharedMesh standIn = mesh::share(mesh::box({2, 4, 2}));
    tower.getComponent<MeshRenderer>()->setShadowMesh(standIn);
    Vec3 shade = Camera::main()->worldToScreenPoint({3, 0, 0});  // the box's shadow, not the ball's
    Vec3 open = Camera::main()->worldToScreenPoint({3, 0, -4});
    Image im = render();
    const Renderer::Stats& s = renderer->stats();
    EXPECT_EQ(s.shadowTriangles, standIn->triangleCount());
    EXPECT_EQ(s.triangles, 2 + tower.getComponent<MeshRenderer>()->mesh()->triangleCount());
    auto at = [&](Vec3 p) {
        return brightness(im, int(p.x) - 2, int(p.y) - 2, int(p.x) + 2, int(p.y) + 2);
    };
    EXPECT_LT(at(shade), at(open) - 50);
}

// Each draw is lit only by the lamps whose range reaches it: two boxes, each
// with its own coloured lamp, show their own lamp's colour and not the other's.
TEST_F(RenderedSceneTest, EachDrawIsLitByTheLampsThatReachIt) {
    settings->ambientLight = Vec3{0.02f};
    // The floor lifts unlit surfaces out of black. Left on, it could add a share of the other
    // channels and weaken the colour ratios tested below.
    settings->ambientFloor = 0;
    addCamera({0, 0, -10});
    struct Lamp {
        Vec3 at;
        Vec3 colour;
        float size;  // of its box: meshes apart, so two draws
    } lamps[] = {{{-3, 0, 0}, {1, 0.05f, 0.05f}, 2}, {{3, 0, 0}, {0.05f, 1, 0.05f}, 2.2f}};
    for (const Lamp& l : lamps) {
        addMesh("Box", mesh::box(Vec3{l.size}), l.at);
        GameObject& o = scene().create("Lamp");
        // Each lamp hangs 2 m in front of its box's centre, about 1 m from the front face. The
        // other box is at least 4.9 m away, beyond the 3.5 m range.
        o.transform().setPosition(l.at + Vec3{0, 0, -2});
        Light& light = o.addComponent<Light>();
        light.type = Light::Type::point;
        light.color = l.colour;
        light.intensity = 3;
        light.range = 3.5f;
    }
    Image im = render();
    EXPECT_EQ(renderer->stats().sceneDrawCalls, 2);
    for (const Lamp& l : lamps) {
        // The front face's centre, half the box's size nearer the camera than the box's own
        // centre.
        Vec3 p = Camera::main()->worldToScreenPoint(l.at - Vec3{0, 0, l.size / 2});
        const std::uint8_t* px =
            &im.pixels[(static_cast<std::size_t>(p.y) * im.width + static_cast<std::size_t>(p.x)) *
                       4];
        const int red = px[0], green = px[1];
        SCOPED_TRACE(l.at.x);
        if (l.colour.r > l.colour.g) {
            EXPECT_GT(red, 60);
            // The lamp's channels stand 20 to 1, so a ratio of 3 leaves ample room for grading.
            // Light from the other lamp would pull the two channels together.
            EXPECT_GT(red, 3 * green);
        } else {
            EXPECT_GT(green, 60);
            EXPECT_GT(green, 3 * red);
        }
    }
}

TEST_F(RenderedSceneTest, ASecondCameraDrawsIntoANamedTargetThatAnOverlayQuadShows) {
    addCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    GameObject& scopeObject = scene().create("Scope Camera");
    scopeObject.setTag("SecondCamera");
    // The second camera and its target sit 100 m to the side, far outside the main view, so green
    // can reach the main image through the lens quad alone.
    scopeObject.transform().setPosition({100, 0, -5});
    Camera& scope = scopeObject.addComponent<Camera>();
    scope.targetTexture = "ScopeView";
    scope.targetWidth = scope.targetHeight = 64;
    scope.orthographic = true;
    // The 4 m box is larger than this small view, so the target texture should be green from edge
    // to edge.
    scope.orthographicSize = 1;
    GameObject& target = addMesh("Target", mesh::box(Vec3{4}), {100, 0, 0}, {0, 1, 0, 1});
    target.getComponent<MeshRenderer>()->material().setUnlit(true);
    DrawList2D overlay;
    Quad2D lens;
    lens.min = {10, 10};
    lens.max = {60, 60};
    // The name is the link between the two sides: it must equal the scope camera's targetTexture
    // for the quad to show that camera's picture.
    lens.renderTarget = "ScopeView";
    overlay.quads.push_back(lens);
    renderer->addOverlay(&overlay);
    Image im = render();
    // Pixel (35, 35) is the middle of the lens, which spans 10 to 60 on both axes.
    const std::uint8_t* px = &im.pixels[(static_cast<std::size_t>(35) * im.width + 35) * 4];
    EXPECT_GT(px[1], 200);
    EXPECT_LT(px[0], 40);
    Image lensImage;
    ASSERT_TRUE(renderer->readRenderTarget("ScopeView", lensImage));
    EXPECT_EQ(lensImage.width, 64);
    renderer->removeOverlay(&overlay);
}

TEST_F(RenderedSceneTest, PassesCountTheFragmentsOfAKnownSceneNearestFirst) {
    addCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    // Added far first: only drawing the near wall first lets the depth test
    // reject every fragment of the hidden one before it is shaded.
    addMesh("Hidden", mesh::box({40, 40, 0.1f}), {0, 0, 10});
    addMesh("Near", mesh::box({40, 40, 0.1f}), {0, 0, 0});
    // Must be on before render(), as the figures are gathered while the frame is drawn.
    renderer->setMeasurePasses(true);
    render();
    const Renderer::Stats& s = renderer->stats();
    std::vector<std::string_view> names;
    for (const Renderer::Stats::Pass& p : s.passes) names.push_back(p.name);
    // The expected names come from the frame plan for the same settings and no volume, so this
    // checks that the renderer ran the planned passes in the planned order.
    EXPECT_EQ(names, planFrame(*settings, nullptr, false, false).passes())
        << "no volume: no effect passes";
    // Pass names are checked on both kinds of GL, the counts just where they exist. GTEST_SKIP
    // returns from the test, so nothing below it runs on ES.
    if (!s.fragmentsCounted) {
        EXPECT_TRUE(window->isGles()) << "desktop GL counts fragments";
        GTEST_SKIP() << "ES 3.0 has no sample counts";
    }
    const double pixels = static_cast<double>(kWidth) * kHeight;
    // The near wall fills the view, so each pixel should be shaded about once. Drawing the hidden
    // wall first would bring the count to nearly twice the pixels.
    EXPECT_NEAR(s.passes[0].fragments, pixels, pixels * 0.01) << "the hidden wall was shaded";
    EXPECT_EQ(s.passes[1].fragments, 0) << "nothing blends";
    EXPECT_DOUBLE_EQ(s.passes[2].fragments, pixels) << "one full-screen grade";
    // About one fragment per pixel from the opaque walls, none from blending and one from the
    // grade make 2.
    EXPECT_NEAR(s.fragmentsPerPixel, 2, 0.02);
    renderer->setMeasurePasses(false);
    render();
    EXPECT_TRUE(renderer->stats().passes.empty()) << "measuring stalls: off unless asked";
}

TEST_F(RenderedSceneTest, RepeatedMeshesDrawInOneInstancedCall) {
    addCamera({0, 10, -30}, {20, 0, 0});
    addSun();
    // One shared mesh handle for the hundred crates. Each crate gets a material of its own below,
    // so the test also shows that differing colours don't split the batch.
    auto crate = mesh::share(mesh::box(Vec3{1}, Vec4{1}, 0.1f));
    for (int i = 0; i < 100; ++i) {
        GameObject& o = scene().create("Crate");
        // Lays the crates out ten to a row, 2 m apart: crate 37 stands at x 7 * 2 - 9 = 5 and z 3
        // * 2 = 6.
        o.transform().setPosition(
            {static_cast<float>(i % 10) * 2 - 9, 0, static_cast<float>(i / 10) * 2});
        auto mat = std::make_shared<Material>("crate", Vec4{0.2f + 0.008f * i, 0.5f, 0.3f, 1});
        o.addComponent<MeshRenderer>(crate, mat);
    }
    render();
    EXPECT_EQ(renderer->stats().renderersDrawn, 100);
    EXPECT_EQ(renderer->stats().sceneDrawCalls, 1) << "one mesh, many colours: one call";
    EXPECT_EQ(renderer->stats().triangles, 100 * crate->triangleCount());
    // The same scene without batching must cost a call per crate, which shows that the single call
    // above came from batching.
    settings->batching = false;
    render();
    EXPECT_EQ(renderer->stats().sceneDrawCalls, 100);
}

TEST_F(RenderedSceneTest, BrightLightRollsOffBelowWhiteInsteadOfClipping) {
    addCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    PostProcessProfile& p = volume();
    // Glow from a brighter panel would spill onto its neighbours and blur the comparison between
    // them.
    p.bloom.active = false;
    // Three glowing panels side by side, each twice as bright as the last.
    const float glow[] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        GameObject& panel =
            addMesh("Panel", mesh::box({2.5f, 4, 0.1f}), {(i - 1) * 3.0f, 0, 0}, {0, 0, 0, 1});
        panel.getComponent<MeshRenderer>()->material().setColor("_EmissionColor",
                                                                {glow[i], glow[i], glow[i], 1});
    }
    Image im = render();
    float previous = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("glow " + std::to_string(glow[i]));
        int x = static_cast<int>(Camera::main()->worldToScreenPoint({(i - 1) * 3.0f, 0, 0}).x);
        float b = brightness(im, x - 3, kHeight / 2 - 3, x + 3, kHeight / 2 + 3);
        // Each panel must beat the one before by more than 5 levels and still stay under 252. Hard
        // clipping would fail on both counts, since clipped panels would read alike.
        EXPECT_GT(b, previous + 5) << "brighter light must still read brighter";
        EXPECT_LT(b, 252) << "clipped to white";
        previous = b;
    }
}

TEST_F(RenderedSceneTest, ASurfaceWithNoLightOnItStillShowsItsShape) {
    // No sun is added either, so what light remains on the box comes from the ambient floor, which
    // the last check sets to 0.
    settings->ambientLight = Vec3{0};
    addCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    addMesh("Box", mesh::box(Vec3{2}), {0, 0, 0});
    Image im = render();
    float face = brightness(im, kWidth / 2 - 5, kHeight / 2 - 5, kWidth / 2 + 5, kHeight / 2 + 5);
    EXPECT_GT(face, brightness(im, 0, 0, 8, 8) + 15) << "pitch black in the dark";
    EXPECT_LT(face, 90) << "the floor is a floor, not a light";
    settings->ambientFloor = 0;
    EXPECT_LT(
        brightness(render(), kWidth / 2 - 5, kHeight / 2 - 5, kWidth / 2 + 5, kHeight / 2 + 5),
        face - 15);
}

TEST_F(RenderedSceneTest, LargeWallsVaryWhileSmallPropsStayAsModelled) {
    // There is ambient light and no sun, so a flat face gets no light gradient that could be
    // mistaken for variation in the surface.
    settings->ambientLight = Vec3{0.5f};
    addCamera({0, 0, -4}, {0, 0, 0}, {0, 0, 0, 1});
    volume().bloom.active = false;
    // Seen square on from 4 m, both fill the middle of the view with one flat face.
    GameObject& wall = addMesh("Wall", mesh::box({30, 12, 0.5f}), {0, 0, 6});
    // The range of brightness along the middle row, taken at every fourth pixel and leaving out 40
    // at each side. A perfectly even face gives 0.
    auto spread = [&](const Image& im) {
        float lo = 255, hi = 0;
        for (int x = 40; x < kWidth - 40; x += 4) {
            float b = pixel(im, x, kHeight / 2);
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
        return hi - lo;
    };
    EXPECT_GT(spread(render()), 4) << "a wall of one colour reads as a flat card";
    // Hidden so that the second measurement sees the crate alone.
    wall.setActive(false);
    addMesh("Crate", mesh::box({3, 1, 0.5f}), {0, 0, -2.6f});
    EXPECT_LT(spread(render()), 2.5f) << "a prop changed colour across its face";
}

// A phone whose ES lacks float colour targets: Mesa hides the extensions, and
// the renderer must fall back to 8-bit targets at every quality level.
class NoFloatTargetsTest : public RenderedSceneTest {
  protected:
    void SetUp() override {
        // Both variables must be set before the base SetUp opens the window, because they shape
        // the GL context it creates.
        setenv(Window::kGlesEnvironment, "1", 1);
        setenv("MESA_EXTENSION_OVERRIDE",
               "-GL_EXT_color_buffer_float -GL_EXT_color_buffer_half_float", 1);
        RenderedSceneTest::SetUp();
        // A fatal failure or skip in the base SetUp merely returns here. Without this check the GL
        // calls below could run with no context.
        if (HasFatalFailure() || IsSkipped()) return;
        auto getStringi =
            reinterpret_cast<PFNGLGETSTRINGIPROC>(Window::glProcAddress("glGetStringi"));
        auto getIntegerv =
            reinterpret_cast<PFNGLGETINTEGERVPROC>(Window::glProcAddress("glGetIntegerv"));
        GLint count = 0;
        getIntegerv(GL_NUM_EXTENSIONS, &count);
        // Looks for the extension the override should have hidden. If it is still listed, the
        // override had no effect and the fallback can't be tested on this driver.
        for (GLint i = 0; i < count; ++i)
            if (std::string(reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, i))) ==
                "GL_EXT_color_buffer_float")
                GTEST_SKIP() << "this driver does not let the environment hide extensions";
    }
    void TearDown() override {
        // The window closes while the environment still matches the one it was opened with. The
        // variables are then cleared so that later tests in this process get an ordinary context.
        // GoogleTest runs TearDown after a skipped SetUp too.
        RenderedSceneTest::TearDown();
        unsetenv("MESA_EXTENSION_OVERRIDE");
        unsetenv(Window::kGlesEnvironment);
    }
    log::Capture logged;  // lives from before SetUp opens the renderer
};

TEST_F(NoFloatTargetsTest, EveryQualityLevelStillDrawsLightShadowAndGlow) {
    EXPECT_TRUE(window->isGles());
    // The log line shows that the renderer took the 8-bit path, without which the pixel checks
    // below would say nothing about it.
    EXPECT_TRUE(logged.has("no half-float colour targets on this GL; drawing into 8-bit targets"));
    settings->ambientLight = Vec3{0.1f};
    addCamera({0, 1.5f, -6}, {10, 0, 0}, {0, 0, 0, 1});
    addSun({40, 30, 0}, 1.5f);
    addMesh("Box", mesh::box(Vec3{1.5f}), {-1.2f, 1, 0});
    GameObject& lamp = addMesh("Lamp", mesh::sphere(0.3f), {1.5f, 1.5f, 0}, {0, 0, 0, 1});
    lamp.getComponent<MeshRenderer>()->material().setColor("_EmissionColor", {6, 5, 3, 1});
    PostProcessProfile& p = volume();
    p.bloom.intensity = 1;
    for (int level = 0; level < RenderSettings::kQualityLevels; ++level) {
        SCOPED_TRACE("quality level " + std::to_string(level));
        settings->setQualityLevel(level);
        // The profile is shared by all the levels, so bloom has to be switched off again for each
        // level's plain frame.
        p.bloom.active = false;
        Image plain = render();
        p.bloom.active = true;
        Image glowing = render();
        // This rectangle and the one beside the lamp are fixed pixel positions that suit this
        // camera and layout. Moving the camera, box or lamp means choosing them anew.
        EXPECT_GT(brightness(plain, 115, 90, 135, 110), brightness(plain, 0, 0, 10, 10) + 40)
            << "the lit box is missing";
        // Just right of the lamp, outside its disc: dark without bloom, lit with it.
        float before = brightness(plain, 212, 115, 218, 121);
        float after = brightness(glowing, 212, 115, 218, 121);
        // The quality level has the last word: where it leaves bloom out, an active bloom setting
        // in the profile must change nothing.
        if (settings->quality().bloom)
            EXPECT_GT(after, before + 3) << "no glow at all";
        else
            EXPECT_NEAR(after, before, 1) << "a level without bloom pays for no bloom pass";
    }
}

}  // namespace
}  // namespace ob::test
