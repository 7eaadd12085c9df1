#include "game/frontend/FrontendScenes.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "game/content/SoundBank.h"
#include "game/frontend/FrontendSceneParts.h"
#include "game/frontend/NeonSign.h"
#include "game/frontend/intro.h"
#include "game/stage/BGMPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace ob::game {

using namespace frontend_parts;

// Boot: the game's name in neon on a brick wall, flickering, then the shot

namespace {

// Rough brick courses behind the bulb: they catch its light in warm facets and
// fall back into the dark when it goes out. Only the part in view is built, and
// the faces sit just behind x = 125, where the shots land.
void brickWall(Scene& scene) {
    const MeshData brick = mesh::box({0.1f, 0.095f, 0.23f}, {0.2f, 0.1f, 0.07f, 1}, 0.008f);
    std::vector<mesh::Part> parts;
    int n = 0;
    for (int row = 0; row < 28; ++row) {
        float y = 0.5f + row * 0.1f;
        float shift = row % 2 ? 0.12f : 0;
        for (float z = -1.8f + shift; z < 1.8f; z += 0.24f, ++n) {
            float shade = 0.7f + 0.4f * static_cast<float>((n * 37) % 11) / 10;
            Mat4 at = glm::translate(Mat4{1}, Vec3{125.06f, y, z});
            parts.push_back({&brick, at, Vec4{shade, shade * 0.95f, shade * 0.9f, 1}});
        }
    }
    GameObject& wall = scene.create("Wall");
    wall.addComponent<MeshRenderer>(mesh::share(mesh::merge(parts, "brick wall")));
}

constexpr Vec3 kNeonColour{1, 0.12f, 0.3f};
constexpr float kLetterHeight = 0.28f;  // metres
constexpr float kTubeRadius = 0.011f;   // metres
constexpr float kGlowRadius = 0.03f;    // metres

// The title: "OUTBREAK" in tubes a hand's width in front of the wall, its core
// flickered by the boot controller, its halo and the light it throws on the
// bricks in the sign's colour.
struct NeonTitle {
    GameObject& light;
    GameObject& tubes;
};

NeonTitle neonTitle(Scene& scene) {
    GameObject& sign = scene.create("Neon Sign");
    sign.transform().setPosition({124.93f, 1.8f, 0});
    sign.transform().setEulerAngles({0, 90, 0});  // reads left to right from the camera

    GameObject& tubes = scene.create("Neon Tubes", &sign);
    auto core = std::make_shared<Material>("NeonTube", Vec4{1, 0.8f, 0.85f, 1});
    tubes.addComponent<MeshRenderer>(
        mesh::share(neonLetters("OUTBREAK", kLetterHeight, kTubeRadius)), core);

    GameObject& halo = scene.create("Neon Glow", &sign);
    auto glow = std::make_shared<Material>("NeonGlow", Vec4{0, 0, 0, 1});
    glow->setBlend(Material::Blend::additive);
    glow->setUnlit(true);
    halo.addComponent<MeshRenderer>(
        mesh::share(neonLetters("OUTBREAK", kLetterHeight, kGlowRadius)), glow);

    auto& neon = sign.addComponent<NeonSign>();
    neon.core = core;
    neon.glow = glow;
    neon.colour = kNeonColour;

    GameObject& light = scene.create("TitleLight");
    light.transform().setPosition({124.55f, 1.8f, 0});
    Light& pink = light.addComponent<Light>();
    pink.type = Light::Type::point;
    pink.color = kNeonColour;
    pink.intensity = 2;
    pink.range = 2.4f;  // the sign lights the bricks round it; the corners stay dark
    return {light, tubes};
}

}  // namespace

void buildBootScene(Scene& scene) {
    sceneLook(scene, Vec3{0.015f, 0.015f, 0.02f});
    // The camera looks along +X at the back wall (x = 125), where touch shots land.
    createCamera(scene, {123.7f, 1.6f, 0}, {0, 90, 0}, {0.01f, 0.01f, 0.012f, 1});

    const NeonTitle title = neonTitle(scene);

    brickWall(scene);

    // A template object: every touch shot is a copy of it.
    GameObject& impact =
        scene.engine().makeTemplateObject(scene, "BulletImpact", [](GameObject& hole) {
            hole.transform().setEulerAngles({0, 0, 90});  // the disc faces the camera
            hole.addComponent<MeshRenderer>(
                mesh::share(mesh::cylinder(0.05f, 0.02f, {0.05f, 0.04f, 0.04f, 1})));
            // The shot bursts a tube: pink-hot glass and sparks spray off the wall.
            ParticleSystem::Settings burst = particles::sparks();
            burst.shape = ParticleSystem::Shape::sphere;
            burst.radius = 0.03f;
            burst.bursts = {{0, 40}};
            burst.speed = {1.5f, 4};
            burst.startColor = Vec4{kNeonColour * 3.0f + Vec3{0.6f}, 1};
            burst.endColor = Vec4{kNeonColour, 0};
            hole.scene().create("Shattered Tube", &hole).addComponent<ParticleSystem>(burst);
        });
    impact.transform().setPosition({125, 1.7f, 0});
    impact.setActive(false);

    GameObject& shotSound = scene.create("Gunshot");
    AudioSource& bang = shotSound.addComponent<AudioSource>(SoundBank::shared().get("shot_pistol"));
    bang.setPlayOnAwake(true);
    shotSound.setActive(false);

    // The whole screen is the touch area.
    GameObject& canvas = ui::createCanvas(scene, "TouchCanvas").gameObject();
    ui::RectTransform& area = ui::createStretched(canvas, "TouchArea");
    ui::Image& touch = area.gameObject().addComponent<ui::Image>();
    touch.color = Vec4{0, 0, 0, 0};
    AudioSource& hum =
        area.gameObject().addComponent<AudioSource>(SoundBank::shared().get("hum_loop"));
    hum.setLoop(true);
    intro& boot = area.gameObject().addComponent<intro>();
    boot.main = &title.light;
    boot.oth = &title.tubes;
    boot.bullet = &impact;
    boot.bulletsound = &shotSound;

    addMusicPlayer(scene);
}

}  // namespace ob::game
