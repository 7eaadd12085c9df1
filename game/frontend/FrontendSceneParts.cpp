/*
 * Adds a camera and a look to a scene for the front end's builders; each call creates a new
 * object, so a builder needs each just once.
 */
#include "game/frontend/FrontendSceneParts.h"

#include "game/stage/SceneLook.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace ob::game::frontend_parts {

GameObject& createCamera(Scene& scene, Vec3 position, Vec3 euler, Vec4 background) {
    GameObject& cam = scene.create("Main Camera");
    // Lookups by tag, such as the ghoul's, depend on this.
    cam.setTag("MainCamera");
    cam.transform().setPosition(position);
    cam.transform().setEulerAngles(euler);
    cam.addComponent<Camera>().backgroundColor = background;
    return cam;
}

void sceneLook(Scene& scene, Vec3 ambient) {
    scene.create("SceneLook").addComponent<SceneLook>().ambient = ambient;
}

}  // namespace ob::game::frontend_parts
