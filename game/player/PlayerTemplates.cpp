#include "game/player/PlayerTemplates.h"

#include "game/content/SoundBank.h"
#include "game/player/FixedTouchField.h"
#include "game/player/MouseLookScript.h"
#include "game/player/PlayerCanvases.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/StressReceiver.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveRecords.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Joystick.h"

namespace ob::game {

namespace {

// Body: a 10 kg capsule two metres tall, origin at its centre, eyes 0.7 m above it.
constexpr float kBodyMass = 10;
constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 2;
constexpr float kEyeHeight = 0.7f;
// A 5 m/s take-off on the 10 kg body (about 1.3 m high).
constexpr float kJumpForce = 2500;
// The step markers sit just inside the capsule's front: at the feet and at the
// highest climbable step (35 cm).
constexpr Vec3 kStepLower{0, -0.95f, 0.35f};
constexpr Vec3 kStepUpper{0, -0.6f, 0.35f};

AudioSource& addSource(GameObject& parent, const char* name, bool in3D) {
    GameObject& o = parent.scene().create(name, &parent);
    auto& source = o.addComponent<AudioSource>();
    source.setSpatialBlend(in3D ? 1.0f : 0.0f);
    return source;
}

void buildBody(GameObject& root) {
    root.setTag("Player");
    auto& body = root.addComponent<Rigidbody>();
    body.setMass(kBodyMass);
    body.setFreezeRotation(true);
    auto& capsule = root.addComponent<CapsuleCollider>();
    capsule.setRadius(kCapsuleRadius);
    capsule.setHeight(kCapsuleHeight);
    capsule.setFriction(0);  // the controller brakes; friction would fight the stick
}

GameObject& buildCameras(GameObject& root) {
    Scene& scene = root.scene();
    // The head holds the eye height, so the camera's own height is the head-bob's,
    // swinging about zero.
    GameObject& head = scene.create("Head", &root);
    head.transform().setLocalPosition({0, kEyeHeight, 0});
    GameObject& cam = scene.create("Main Camera", &head);
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<Camera>();
    camera.nearClipPlane = 0.05f;  // the gun in hand sits close to the eye
    camera.fieldOfView = 60;
    cam.addComponent<AudioListener>();
    cam.addComponent<StressReceiver>();

    // The scope's lens view, rendered to a texture while a magnifying sight is up.
    GameObject& scope = scene.create("Scope Camera", &cam);
    scope.setTag("SecondCamera");
    auto& lens = scope.addComponent<Camera>();
    lens.fieldOfView = 10;
    lens.targetTexture = "scope";
    lens.setEnabled(false);

    auto& post = root.scene().create("Post Processing", &root).addComponent<PostProcessVolume>();
    PostProcessProfile& profile = post.profile();
    profile.bloom.intensity = 0.6f;
    profile.vignette.active = true;
    profile.vignette.intensity = 0.3f;
    return cam;
}

void assignSounds(PlayerMovementScript& move, GameObject& root) {
    const SoundBank& bank = SoundBank::shared();
    move._walkSound = addSource(root, "Walk Sound", false);
    move._jumpSound = addSource(root, "Jump Sound", false);
    move._hitSound = addSource(root, "Hit Sound", false);
    move._freakingZombiesSound = addSource(root, "Freaking Zombies Sound", false);
    move._jumpSound->setClip(bank.get("jump"));
    move.walksoundwater = bank.variants("step_water");
    move.walksoundsdirt = bank.variants("step_dirt");
    move.walksoundmetal = bank.variants("step_metal");
    move.walksoundconcrete = bank.variants("step_concrete");
    move.walksounds = bank.variants("step_wood");
    move.hurtsounds = bank.variants("player_hurt");
    move.punchsound = bank.variants("punch");
    move.lowlife = bank.get("heartbeat_loop");
    move.recovered = bank.get("recovered");
    move.nocoin = bank.get("no_coin");
    move.die = bank.get("player_death");
    move.WalkingSpeed = 0.5f;
    move.RunningSpeed = 0.32f;
}

controls savedLayout() {
    // The saved layout when the menu has made one, else the first-run layout.
    std::optional<controls> saved = loadControls(save::store());
    return saved ? *saved : defaultControls();
}

}  // namespace

void buildPlayerObject(GameObject& root) {
    Scene& scene = root.scene();
    buildBody(root);
    GameObject& cam = buildCameras(root);

    GameObject& lower = scene.create("Step Ray Lower", &root);
    lower.transform().setLocalPosition(kStepLower);
    GameObject& upper = scene.create("Step Ray Upper", &root);
    upper.transform().setLocalPosition(kStepUpper);
    GameObject& meleeOrigin = scene.create("Melee Origin", &cam);
    meleeOrigin.transform().setLocalPosition({0, -0.1f, 0.3f});
    GameObject& blow = scene.create("Melee Hit", &root);
    blow.setActive(false);

    bl_HudDamageManager& hud = buildPlayerHud(scene, root);
    buildMissionSummary(scene, hud);

    // The HUD must be known before the controller's creation reports the health.
    auto& look = root.addComponent<MouseLookScript>();
    auto& move = root.addComponent<PlayerMovementScript>();
    move.hudDamageManager = hud;
    move.stepRayLower = &lower;
    move.stepRayUpper = &upper;
    move.meelehit = &meleeOrigin;
    move.melee = &blow;
    move.jumpForce = kJumpForce;
    move.joystick = true;  // keyboard and gamepad play alongside the touch controls
    assignSounds(move, root);

    controls layout = savedLayout();
    PlayerControlsRefs ui = buildPlayerControls(scene, layout, move);
    move.dj = ui.floatingStick;
    move.fj = ui.fixedStick;
    move.ActionButton = ui.actionButton;
    move.actiontxtobj = ui.actionPrompt;
    move.actiontxt = ui.actionText;
    look.touchField = ui.lookArea;
    look.settingSens = layout.sensitivity;
    // A gun hands over its own sensitivities every frame; until one is held, look
    // as a rifle would rather than at the component's raw defaults.
    look.mouseSensitvity_notAiming = 10;
    look.mouseSensitvity_aiming = 5;
    look.yRotationSpeed = 0.05f;
    look.xCameraSpeed = 0.05f;
    look.timerToRotateZ = 1.5f;
    root.setLayerRecursively(layers::Player);
}

void registerPlayerTemplates(Engine& engine) {
    engine.addTemplate(std::string(kPlayerTemplate), buildPlayerObject);
}

}  // namespace ob::game
