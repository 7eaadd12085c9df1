/*
 * Assembles the world's interactables and registers a builder for each under its template name. A
 * builder takes a root object, puts the behaviour script and its trigger or collider on it, and
 * hangs meshes, solid boxes, lights and effects on children. Scripts reach the parts they control
 * through pointers the builder stores in their fields. Parts that appear later, such as a barrel's
 * wreck or the roulette's guns, are built along with the rest and left inactive.
 */
#include "game/missions/interactables/InteractableTemplates.h"

#include <memory>

#include "game/content/SoundBank.h"
#include "game/missions/interactables/AnimatorPoseBlend.h"
#include "game/missions/interactables/ClipMotion.h"
#include "game/missions/interactables/DrinkMachine.h"
#include "game/missions/interactables/GunDisplayModels.h"
#include "game/missions/interactables/GunMachine.h"
#include "game/missions/interactables/InteractableModels.h"
#include "game/missions/interactables/TriggerEventScript.h"
#include "game/missions/interactables/animDoor.h"
#include "game/missions/interactables/barrel.h"
#include "game/missions/interactables/removeobstacle.h"
#include "game/player/TraumaInducer.h"
#include "game/records/Defaults.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

namespace {

GameObject& child(GameObject& parent, std::string name, Vec3 at = Vec3{0}) {
    GameObject& o = parent.scene().create(std::move(name), &parent);
    o.transform().setLocalPosition(at);
    return o;
}

// `colour` is the surface colour and `glow` the emission, which may exceed 1 for bloom. Each call
// makes a new Material, so changing one object's glow leaves the others alone.
SharedMaterial glowing(std::string name, Vec4 colour, Vec3 glow, bool unlit = false) {
    auto m = std::make_shared<Material>(std::move(name), colour);
    m->setColor("_EmissionColor", Vec4{glow, 1});
    m->setUnlit(unlit);
    return m;
}

MeshRenderer& draw(GameObject& o, SharedMesh mesh, SharedMaterial material = nullptr) {
    return o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

void solidBox(GameObject& o, Vec3 size, Vec3 centre) {
    auto& box = o.addComponent<BoxCollider>();
    box.setSize(size);
    box.setCenter(centre);
}

// A trigger reports contact but blocks nothing; what stops the player is a separate solid box on a
// child. It goes on the root, beside the script that reacts to it.
void useZone(GameObject& root, Vec3 size, Vec3 centre) {
    auto& zone = root.addComponent<BoxCollider>();
    zone.setSize(size);
    zone.setCenter(centre);
    zone.setTrigger(true);
}

// The distances are the near and far limits of the fade; the explosion widens them to 3 and 60.
AudioSource& worldSound(GameObject& o, std::string_view clip) {
    auto& source = o.addComponent<AudioSource>(SoundBank::shared().get(clip));
    source.setSpatialBlend(1);
    source.setDistances(1, 30);
    return source;
}

void pointLight(GameObject& parent, Vec3 at, Vec3 colour, float intensity, float range) {
    auto& light = child(parent, "Glow", at).addComponent<Light>();
    light.type = Light::Type::point;
    light.color = colour;
    light.intensity = intensity;
    light.range = range;
}

// ---- drink machines ----

struct DrinkLook {
    drinkType drink;
    int price;
    Vec4 body;
    Vec3 glow;  // the lit front, linear and above 1 for bloom
};

void buildDrinkMachine(GameObject& root, const DrinkLook& look) {
    // Spans z 0.3 to 2.3. It starts just inside the cabinet's front at 0.4, so a player pressed
    // against the machine is still in the zone.
    useZone(root, {2.4f, 2.2f, 2.0f}, {0, 1.1f, 1.3f});
    worldSound(root, "drink");
    auto& machine = root.addComponent<DrinkMachine>();
    machine.Drink = look.drink;
    machine.goldneed = look.price;

    GameObject& cabinet = child(root, "Cabinet");
    draw(cabinet, art::drinkCabinet(look.body)).setShadowMesh(art::drinkCabinetCaster());
    solidBox(cabinet, {1.0f, 2.0f, 0.8f}, {0, 1.0f, 0});
    // The front's own colour is a dim shade of its glow: on white, the glow would
    // wash out to a pale card, and the drink's colour is what a player looks for.
    const Vec3 hue = glm::normalize(look.glow);
    // For the speed drink, the glow (0.6, 2.0, 0.4) normalises to about (0.28, 0.94, 0.19), and
    // the surface gets a quarter of that, (0.07, 0.24, 0.05). A look's glow must not be black,
    // since a zero vector cannot be normalised.
    draw(child(root, "Front"), art::drinkFront(),
         glowing("drink front", Vec4{hue * 0.25f, 1}, look.glow, true));
    pointLight(root, {0, 1.4f, 0.9f}, hue, 1.5f, 4);
}

// ---- the weapon roulette ----

std::vector<SharedMaterial> stripLooks() {
    // Entry 0 is the dim idle look the strip starts with; the five unlit colours follow at 1 to 5.
    std::vector<SharedMaterial> looks{
        glowing("strip idle", {0.1f, 0.08f, 0.05f, 1}, {0.4f, 0.3f, 0})};
    const Vec3 colours[] = {{1.6f, 0.2f, 0.2f},
                            {1.6f, 1.2f, 0.1f},
                            {0.2f, 1.4f, 0.3f},
                            {0.2f, 0.6f, 1.8f},
                            {1.2f, 0.2f, 1.5f}};
    for (Vec3 c : colours) looks.push_back(glowing("strip", Vec4{c * 0.5f, 1}, c, true));
    return looks;
}

// Adds the GunMachine first and then fills its fields as the parts are made. Entry i of `sprites`
// and of `guns` stands for the same shop gun, so both loops must run in shopGunNames order.
void buildGunMachine(GameObject& root) {
    useZone(root, {2.6f, 2.4f, 2.0f}, {0, 1.2f, 1.4f});
    worldSound(root, "purchase");
    auto& machine = root.addComponent<GunMachine>();
    machine.tim = kRouletteSpinSeconds;
    machine.gearaud = SoundBank::shared().get("gear");
    machine.spinaud = SoundBank::shared().get("machine_spin");

    GameObject& cabinet = child(root, "Cabinet");
    draw(cabinet, art::rouletteCabinet()).setShadowMesh(art::rouletteCabinetCaster());
    solidBox(cabinet, {1.6f, 2.2f, 0.9f}, {0, 1.1f, 0});

    // The cabinet's side is at x = 0.8 and the cog reaches about 0.29 from its centre, so its
    // inner part is buried in the housing while the rest shows beside it.
    GameObject& gear = child(root, "Gear", {0.95f, 1.75f, 0});
    draw(gear, art::rouletteGear());
    machine.gear = &gear.addComponent<Animation>();
    machine.gear->setPlayAutomatically(false);
    machine.gear->addClip({"spin", static_cast<float>(GunMachine::kGearWindUp)});
    auto& turn = gear.addComponent<ClipMotion>();
    turn.clip = "spin";
    // Start and end share the gear's position, so it turns on the spot. 720 degrees is two full
    // turns, which ends in the pose it began with and leaves no jump.
    turn.startPosition = turn.endPosition = gear.transform().localPosition();
    turn.endEuler = {0, 0, 720};

    GameObject& display = child(root, "Display", {0, 1.7f, 0.06f});
    GameObject& strip = child(display, "Strip");
    machine.bgsprites = stripLooks();
    machine.background = &draw(strip, art::rouletteStripPanel(), machine.bgsprites[0]);
    GameObject& icon = child(display, "Icon", {0, 0, 0.04f});
    icon.transform().setLocalScale(Vec3{1.2f});
    for (int i = 0; i < static_cast<int>(shopGunNames.size()); ++i)
        machine.sprites.push_back(art::gunIcon(i));
    machine.img =
        &draw(icon, machine.sprites[0], glowing("icon", Vec4{1}, {1.5f, 1.5f, 1.5f}, true));
    icon.setActive(false);

    GameObject& holder = child(root, "Gun Holder", {0, 1.3f, 0.2f});
    draw(holder, art::rouletteHolder());
    machine.gunHolder = &holder.addComponent<Animation>();
    machine.gunHolder->setPlayAutomatically(false);
    machine.gunHolder->addClip({"rise", 0.6f});
    auto& rise = holder.addComponent<ClipMotion>();
    rise.clip = "rise";
    // At y 1.05 the tray is hidden inside the 1.2 m high base. At 1.3 its underside, 1.275, clears
    // the counter edge, whose top is at 1.25.
    rise.startPosition = {0, 1.05f, 0.2f};
    rise.endPosition = holder.transform().localPosition();
    for (int i = 0; i < static_cast<int>(shopGunNames.size()); ++i) {
        // As children of the holder, the guns ride up with the tray.
        GameObject& gun = child(holder, "Gun " + std::to_string(i), {0, 0.12f, 0});
        gun.transform().setLocalScale(Vec3{1.4f});
        draw(gun, art::gunModel(i));
        gun.setActive(false);
        machine.guns.push_back(&gun);
    }
    pointLight(root, {0, 1.8f, 0.8f}, {1, 0.8f, 0.3f}, 1.2f, 4);
}

// ---- obstacles ----

SharedAnimatorController barricadeController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "barricade";
    c->addTrigger("unlock");
    AnimatorLayer& base = c->addLayer("Base");
    // No transition leads back to this state, so a cleared barricade does not rise again.
    base.addState("locked");
    base.addState("unlocking", 1.5f);
    base.addAnyStateTransition("unlocking").when("unlock").blend(1.2f);
    return c;
}

void buildObstacle(GameObject& root, int areacode) {
    // Centred on the planks and 4 m deep, so the obstacle can be used from both sides.
    useZone(root, {4.4f, 2.5f, 4.0f}, {0, 1.2f, 0});
    worldSound(root, "purchase");
    root.addComponent<Animator>(barricadeController());
    auto& obstacle = root.addComponent<removeobstacle>();
    obstacle.areacode = areacode;
    obstacle.goldneed = kObstaclePrice;

    GameObject& planks = child(root, "Barricade");
    draw(planks, art::barricade()).setShadowMesh(art::barricadeCaster());
    // The collider is on the object that sinks, so it goes down together with the planks.
    solidBox(planks, {4.0f, 1.4f, 0.6f}, {0, 0.7f, 0});
    auto& sink = planks.addComponent<AnimatorPoseBlend>();
    sink.state = "unlocking";
    // Further down than the collider's 1.4 m height; the 8 degree roll makes one end go deeper
    // than the other.
    sink.statePosition = {0, -1.6f, 0};
    sink.stateEuler = {0, 0, 8};

    GameObject& lock = child(root, "Lock Icon", {0, 1.9f, 0});
    draw(lock, art::lockIcon(), glowing("lock", {0.95f, 0.8f, 0, 1}, {1.9f, 1.6f, 0}, true))
        .castShadows = false;
    obstacle.lockIcon = &lock;

    // Particles and flash share one object, so activating it starts both together.
    GameObject& burst = child(root, "Burst", {0, 0.9f, 0});
    burst.addComponent<ParticleSystem>(art::clearingBurst());
    auto& flash = burst.addComponent<Light>();
    flash.type = Light::Type::point;
    flash.color = {0.6f, 0.7f, 1};
    flash.intensity = 3;
    flash.range = 6;
    burst.setActive(false);
    obstacle.thunderParticles = &burst;
}

// ---- doors ----

SharedAnimatorController doorController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "door";
    c->addBool("open");
    AnimatorLayer& base = c->addLayer("Base");
    base.addState("closed");
    base.addState("opened");
    // One bool drives both directions, so setting it to the value it already has starts no new
    // transition.
    base.addTransition("closed", "opened").when("open", AnimatorCondition::isTrue).blend(0.6f);
    base.addTransition("opened", "closed").when("open", AnimatorCondition::isFalse).blend(0.6f);
    return c;
}

void buildDoor(GameObject& root) {
    useZone(root, {2.4f, 2.5f, 4.0f}, {0, 1.25f, 0});
    // animDoor::awake looks for this source on the door's own object, and for the animator there
    // or below, when its references are unset.
    worldSound(root, "door_open");
    root.addComponent<Animator>(doorController());
    auto& door = root.addComponent<animDoor>();
    door.open = SoundBank::shared().get("door_open");

    GameObject& frame = child(root, "Frame");
    draw(frame, art::doorFrame());
    solidBox(frame, {0.15f, 2.5f, 0.25f}, {-0.65f, 1.25f, 0});
    solidBox(frame, {0.15f, 2.5f, 0.25f}, {0.65f, 1.25f, 0});
    // The hinge sits on the left post's inner face, from where the 1.15 m leaf reaches the right
    // post at 0.575.
    GameObject& hinge = child(root, "Hinge", {-0.575f, 0, 0});
    auto& swing = hinge.addComponent<AnimatorPoseBlend>();
    swing.state = "opened";
    // Both poses keep the hinge's own position, so only the turn is blended.
    swing.restPosition = swing.statePosition = hinge.transform().localPosition();
    swing.stateEuler = {0, -100, 0};  // swings away from the +Z side
    GameObject& leaf = child(hinge, "Leaf");
    draw(leaf, art::doorLeaf());
    // Being under the hinge, the collider swings with the mesh and clears the doorway.
    solidBox(leaf, {1.15f, 2.4f, 0.08f}, {0.575f, 1.2f, 0});
    leaf.setTag("Metal");
}

// ---- explosive barrels ----

void buildExplosion(GameObject& barrelRoot, barrel& b) {
    GameObject& blast = child(barrelRoot, "Explosion");
    child(blast, "Fireball").addComponent<ParticleSystem>(art::fireball());
    child(blast, "Smoke").addComponent<ParticleSystem>(art::blastSmoke());
    auto& sound = worldSound(blast, "explosion");
    // The blast stays inactive until barrel::leaveRemains switches it on; playing on awake then
    // sounds the clip without a further call.
    sound.setPlayOnAwake(true);
    sound.setDistances(3, 60);
    auto& shake = blast.addComponent<TraumaInducer>();
    shake.Delay = 0;
    shake.MaximumStress = 0.8f;
    shake.Range = 20;
    blast.setActive(false);
    b.explosion = &blast;
}

void buildWreck(GameObject& barrelRoot, barrel& b) {
    GameObject& wreck = child(barrelRoot, "Wreck");
    wreck.setTag("Metal");
    draw(wreck, art::barrelWreck());
    auto& body = wreck.addComponent<CapsuleCollider>();
    body.setRadius(0.33f);
    body.setHeight(0.5f);
    body.setCenter({0, 0.25f, 0});
    GameObject& smoke = child(wreck, "Smoulder", {0, 0.1f, 0});
    smoke.transform().setLocalEulerAngles({-90, 0, 0});  // the cone points up
    smoke.addComponent<ParticleSystem>(art::smoulder());
    wreck.setActive(false);
    b.burnedBarr = &wreck;
}

void buildBarrel(GameObject& root) {
    // barrel::hurtAround checks this tag on the object of each collider in its radius, which is
    // how one barrel sets off another.
    root.setTag("barrel");
    // Bullets look for the renderer, the collider and the barrel on one object.
    // The glow starts off ("_EmissionColor" black); hits step it to the warning colours.
    draw(root, art::explosiveBarrel(), glowing("barrel", Vec4{1}, Vec3{0}))
        .setShadowMesh(art::explosiveBarrelCaster());
    auto& body = root.addComponent<CapsuleCollider>();
    body.setRadius(0.3f);
    body.setHeight(0.9f);
    body.setCenter({0, 0.45f, 0});
    // Added before the two helpers run, because they store their objects in its fields.
    auto& b = root.addComponent<barrel>();
    buildWreck(root, b);
    buildExplosion(root, b);
}

void buildTriggerRelay(GameObject& root) {
    useZone(root, Vec3{2}, {0, 1, 0});
    root.setLayer(layers::Trigger);
    root.addComponent<TriggerEventScript>().Tag = "Player";
}

}  // namespace

// obstacleTemplate(3) gives "Obstacle_Area3". Any number yields a name, but only areas 1 to
// kObstacleAreaTemplates are registered.
std::string obstacleTemplate(int areacode) {
    return std::string(kObstacleTemplate) + "_Area" + std::to_string(areacode);
}

void registerInteractableTemplates(Engine& engine) {
    const DrinkLook drinks[] = {
        {drinkType::speedup, kSpeedDrinkPrice, {0.1f, 0.35f, 0.15f, 1}, {0.6f, 2.0f, 0.4f}},
        {drinkType::healthup, kHealthDrinkPrice, {0.45f, 0.06f, 0.06f, 1}, {2.2f, 0.35f, 0.3f}},
        {drinkType::ammorefill, kAmmoDrinkPrice, {0.08f, 0.15f, 0.4f, 1}, {0.4f, 0.9f, 2.2f}},
    };
    // Paired with `drinks` by index, so both lists must keep the same order.
    const std::string_view drinkNames[] = {kSpeedDrinkTemplate, kHealthDrinkTemplate,
                                           kAmmoDrinkTemplate};
    // Each builder captures its look by value, because the local array is gone once this function
    // returns.
    for (int i = 0; i < 3; ++i)
        engine.addTemplate(std::string(drinkNames[i]),
                           [look = drinks[i]](GameObject& root) { buildDrinkMachine(root, look); });
    engine.addTemplate(std::string(kGunMachineTemplate), buildGunMachine);
    engine.addTemplate(std::string(kObstacleTemplate),
                       [](GameObject& root) { buildObstacle(root, 1); });
    for (int area = 1; area <= kObstacleAreaTemplates; ++area)
        engine.addTemplate(obstacleTemplate(area),
                           [area](GameObject& root) { buildObstacle(root, area); });
    engine.addTemplate(std::string(kDoorTemplate), buildDoor);
    engine.addTemplate(std::string(kBarrelTemplate), buildBarrel);
    engine.addTemplate(std::string(kTriggerRelayTemplate), buildTriggerRelay);
}

}  // namespace ob::game
