/*
 * Builds a test stage and the two panels that act on it. The camera, sun, trees, ground and grass
 * come first, because the rendering panel's debugger component is handed pointers to them. The
 * left panel carries the advertising and purchase components, the right one the debugger. Button
 * callbacks outlive the builder, so they hold copied Ref handles and test them before each call.
 */
#include "game/frontend/FrontendScenes.h"

#include <functional>
#include <string>

#include "game/frontend/FrontendSceneParts.h"
#include "game/frontend/PurchaseTesting.h"
#include "game/frontend/debugger.h"
#include "game/frontend/testing.h"
#include "game/stage/MenuWidgets.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

using namespace frontend_parts;
using widgets::button;

// Developer: the advertising test screen and the rendering test panel

namespace {

// The two panels stand at the screen's sides, so the rendering tests' trees and
// ground stay in view between them.
constexpr Vec2 kDevPanel{600, 1020};

ui::Text& panelHeading(GameObject& panel, std::string text) {
    ui::Text& heading = ui::createText(panel, "Heading", std::move(text), {0, 455}, {560, 70}, 44);
    heading.bold = true;
    heading.color = ui::theme::kAccent;
    return heading;
}

}  // namespace

void buildDeveloperScene(Scene& scene) {
    sceneLook(scene, Vec3{0.3f, 0.32f, 0.36f});
    createCamera(scene, {0, 1.7f, -8}, {0, 0, 0}, {0.35f, 0.45f, 0.6f, 1});
    GameObject& sun = scene.create("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>();

    GameObject& effects = scene.create("PostProcess");
    PostProcessVolume& volume = effects.addComponent<PostProcessVolume>();

    // The debugger gets only this parent, so every tree has to hang under it. The five stand at x
    // = -6, -3, 0, 3 and 6.
    GameObject& trees = scene.create("Trees");
    for (int i = 0; i < 5; ++i) {
        GameObject& tree = scene.create("Tree" + std::to_string(i), &trees);
        tree.transform().setPosition({-6 + i * 3.0f, 1.5f, 6});
        tree.addComponent<MeshRenderer>(mesh::share(mesh::cone(1, 3, {0.15f, 0.35f, 0.15f, 1})));
    }
    GameObject& ground = scene.create("Terrain");
    ground.addComponent<MeshRenderer>(mesh::share(mesh::plane({40, 40}, {0.3f, 0.25f, 0.2f, 1})));
    GameObject& grass = scene.create("Grass");
    // Smaller than the ground, 30 against 40 a side, so a rim of bare ground is left around it.
    grass.addComponent<MeshRenderer>(
        mesh::share(mesh::box({30, 0.2f, 30}, {0.25f, 0.45f, 0.2f, 1})));

    ui::Canvas& canvasComponent = ui::createCanvas(scene, "DeveloperCanvas");
    GameObject& canvas = canvasComponent.gameObject();

    // Advertising test screen, left.
    ui::Image& adPanel = ui::createPanel(canvas, "AdTests", {30, -30}, kDevPanel, kTopLeft);
    GameObject& ads = adPanel.gameObject();
    panelHeading(ads, "Advertising");
    testing& adTests = ads.addComponent<testing>();
    adTests.debug =
        &ui::createText(ads, "Debug", "", {0, 330}, {550, 180}, 28, ui::TextAnchor::upperLeft);
    adTests.rewardgave = &ui::createText(ads, "Reward", "", {0, 80}, {550, 60}, 34);
    // The callbacks copy this handle; capturing the local reference instead would leave them tied
    // to a name that ends with this function.
    Ref<testing> t = &adTests;
    const char* networks[] = {"Marlin", "Tarpon"};
    const Vec2 adButton{270, 120};
    for (int n = 0; n < 2; ++n) {
        bool first = n == 0;
        // Gives -142 and 142. Buttons 270 wide then leave a gap of 14 between the columns and stay
        // within the panel's half width of 300.
        float x = -142 + n * 284.0f;
        // Capturing by reference is fine for this helper, as it is called only within the same
        // pass of the loop. The callbacks given to it run later and so capture by value. Kind
        // "Inter" for the first network names the object "InterMarlin" and labels it "Marlin
        // Inter".
        auto adTest = [&](std::string kind, float y, std::function<void()> fn) {
            ui::Button& b = button(ads, kind + networks[n], std::string(networks[n]) + " " + kind,
                                   {x, y}, std::move(fn), ui::kCentre, adButton);
            widgets::setLabelSize(b, 32);
        };
        // The flag picks the network: true for "Marlin", false for "Tarpon".
        adTest("Inter", -20, [t, first] {
            if (t) t->loadadinst(first);
        });
        adTest("Reward", -150, [t, first] {
            if (t) t->loadreward(first);
        });
        adTest("Banner", -280, [t, first] {
            if (t) t->loadbanner(first);
        });
    }

    // Purchase sandbox, under the advertising log: the outcome of every accepted
    // purchase and a restore, for the shop's boxes.
    PurchaseTesting& purchaseTests = ads.addComponent<PurchaseTesting>();
    purchaseTests.outcome = &ui::createText(ads, "PurchaseOutcome", "", {0, 215}, {550, 40}, 28);
    Ref<PurchaseTesting> p = &purchaseTests;
    // Height is tight here: 80 high at y = 150, the buttons fill 110 to 190, between the reward
    // line's top at 110 and the outcome line's bottom at 195.
    const Vec2 purchaseButton{270, 80};
    ui::Button& outcome = button(
        ads, "PurchaseOutcomeNext", "Outcome", {-142, 150},
        [p] {
            if (p) p->nextOutcome();
        },
        ui::kCentre, purchaseButton);
    widgets::setLabelSize(outcome, 32);
    ui::Button& restore = button(
        ads, "PurchaseRestore", "Restore", {142, 150},
        [p] {
            if (p) p->restore();
        },
        ui::kCentre, purchaseButton);
    widgets::setLabelSize(restore, 32);

    // Rendering test panel, right.
    ui::Image& renderPanel =
        ui::createPanel(canvas, "RenderTests", {-30, -30}, kDevPanel, kTopRight);
    GameObject& panel = renderPanel.gameObject();
    panelHeading(panel, "Rendering");
    debugger& render = panel.addComponent<debugger>();
    render.Volume = &volume;
    render.trees = &trees;
    render.terrain = &ground;
    render.grasses = &grass;
    // The two state texts share their heights, 360 and 248, with the first two buttons below.
    // Reordering the entries would put a state beside the wrong button. The starting words are
    // fixed here, not read from the debugger.
    render.blom = &ui::createText(panel, "BloomState", "True", {170, 360}, {220, 80}, 38);
    render.rr = &ui::createText(panel, "RenderScale", "1", {170, 248}, {220, 80}, 38);
    render.blom->color = render.rr->color = ui::theme::kAccent;
    Ref<debugger> d = &render;
    // Pairs a label with a debugger method, so one loop can build every button; a method listed
    // here must take no arguments and return nothing.
    struct Entry {
        const char* label;
        void (debugger::*fn)();
    };
    const Entry entries[] = {
        {"Bloom", &debugger::bloom},      {"Render Scale", &debugger::renderres},
        {"Effects", &debugger::allother}, {"Shadows", &debugger::depthopqaue},
        {"Trees", &debugger::tree},       {"Terrain", &debugger::terr},
        {"Grass", &debugger::gras},       {"Batching", &debugger::srpbatcher}};
    // The bound is written out, so a new entry needs it raised too. Rows step down by 112 from 360
    // to -424; a ninth would be centred at -536, past the panel's lower edge at -510.
    for (int i = 0; i < 8; ++i) {
        ui::Button& b = button(panel, entries[i].label, entries[i].label, {-120, 360 - i * 112.0f},
                               [d, fn = entries[i].fn] {
                                   if (d) ((*d).*fn)();
                               },
                               ui::kCentre, {320, 100});
        widgets::setLabelSize(b, 38);
    }
}

}  // namespace ob::game
