#pragma once
// The night street behind the main menu: a row of dark buildings with lit windows
// down both sides of a wet road, sodium street lamps (the nearest one failing and
// flickering), a moon over the fog, embers drifting up from somewhere burning, and
// a camera that sways slowly so the picture never looks frozen.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace ob::game {

class MenuBackdrop : public Component {
  public:
    Ref<GameObject> view;            // the camera that drifts
    Ref<Light> failingLamp;          // the lamp that flickers
    SharedMaterial failingLampGlow;  // its glowing head
    Vec3 viewHome{0};                // where the drift is centred
    Vec3 viewAngles{0};

    // Builds the street, its lights and its fog into `scene` around `camera`.
    static MenuBackdrop& build(Scene& scene, GameObject& camera);

    // 1 lit, 0 dark: the failing lamp's state `seconds` into the scene.
    static float lampLevel(double seconds);

    void update() override;
};

}  // namespace ob::game
