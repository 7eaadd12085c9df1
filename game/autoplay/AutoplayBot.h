#pragma once
// The autoplay bot: plays the current mission with the same on-screen controls
// a player's thumbs use. Every frame it looks at the game (BotView), decides
// what a player would do, and turns that into touches: the movement stick, a
// drag on the look area, the fire, aim, run, reload and action buttons, and the
// buttons of dialogue boxes and tutorial panels. It never calls the game's
// components and never changes health, gold or ammunition itself.
//
// It runs in the input phase, so it must be added before the interface
// service (UiSystem), whose own input phase routes the touches it makes.
#include <map>
#include <optional>
#include <string>

#include "game/autoplay/BotView.h"
#include "game/autoplay/Route.h"
#include "game/autoplay/ScreenControls.h"
#include "game/autoplay/TouchFingers.h"
#include "platform/core/Engine.h"

namespace ob::game {

class AutoplayBot : public EngineSystem {
  public:
    explicit AutoplayBot(Engine& engine);

    // Off, the bot keeps its hands off the screen (the menu's demo switches it).
    void setActive(bool on);
    bool active() const { return active_; }

    // What the bot wants this frame, before it becomes touches.
    struct Orders {
        std::optional<Vec3> walkTo;     // a place, reached over the navmesh
        float arriveWithin = 0.6f;      // metres
        std::optional<Vec3> walkAlong;  // a flat direction, straight
        float pace = 1;                 // stick deflection, 0..1
        std::optional<Vec3> faceAt;     // a world point to turn the view to
        bool fire = false, aim = false, run = false;
        std::string tapControl;     // an on-screen control to tap
        Ref<GameObject> tapObject;  // any interface object to tap
    };

    void onInput() override;
    void onSceneActivated(Scene& scene) override;

  private:
    Orders decide(const BotView& v);
    bool escapeFire(const BotView& v, Orders& o) const;
    void answerDialogue(const BotView& v, Orders& o);
    void playTutorial(const BotView& v, Orders& o);
    void fight(const BotView& v, Orders& o);
    void shootFromTheDoor(const BotView& v, Orders& o);
    void fightCrab(const BotView& v, Orders& o);
    bool shootBarrelByCrab(const BotView& v, Vec3 crabAt, Orders& o) const;
    Vec3 kiteFromCrab(const BotView& v, Vec3 crabAt);
    Vec3 awayFromCrowd(const BotView& v) const;
    void punch(const BotView& v, const Threat& target, Orders& o);
    bool shop(const BotView& v, Orders& o, bool anyGoods);
    void roam(const BotView& v, Orders& o);
    void reloadWhenEmpty(const BotView& v, Orders& o) const;
    bool aimedAt(const BotView& v, Vec3 point) const;

    void manTurret(const BotView& v, Orders& o) const;
    void actAtTurret(const BotView& v, const Orders& o);
    void turnTurret(const BotView& v, const Orders& o);
    void act(const BotView& v, const Orders& o);
    void walk(const BotView& v, const Orders& o);
    void turn(const BotView& v, const Orders& o);
    void hold(Finger finger, const char* control, bool wanted);
    void holdFire(const BotView& v, bool wanted);
    Vec3 avoidFire(const BotView& v, Vec3 direction) const;
    Vec3 unstick(const BotView& v, Vec3 direction);
    double now() const { return engine_.time().realTime; }

    Engine& engine_;
    BotEyes eyes_;
    ScreenControls controls_;
    TouchFingers fingers_;
    Route route_;
    Input* input_ = nullptr;  // this frame's input, set in onInput
    bool active_ = true;

    // Shopping memory: when the bot may buy again, and whether it is stepping
    // out of a trigger first (a machine offers itself again only on entering).
    double nextPurchaseAt_ = 0;
    bool steppingOut_ = false;
    // The purchase point walked to, since when the player stands near it, and
    // the ones given up on for a while (real seconds).
    const GameObject* shopTarget_ = nullptr;
    double nearShopSince_ = -1;
    int silentVisits_ = 0;
    std::map<const GameObject*, double> skippedShops_;
    const GameObject* spunAt_ = nullptr;  // the roulette whose offer the bot waits for
    // Hunting memory: kills counted on the HUD and when the last one came, and
    // which way round a hidden zombie the player circles until when.
    int killsSeen_ = 0;
    double lastKillAt_ = 0;
    float circleSign_ = 1;
    double circleTurnAt_ = 0;
    // Tutorial memory: when the current practice target was first fired at.
    int targetStage_ = -1;
    double targetSince_ = 0;
    int targetChoice_ = 0;
    int loggedStage_ = -1;
    // Getting unstuck: where the player stood when it last made progress.
    Vec3 progressAt_{0};
    double progressSince_ = 0;
    double sidestepUntil_ = 0;
    float sidestepSign_ = 1;
    // Look drag bookkeeping.
    int idleLookFrames_ = 0;
    float turningSign_ = 1;  // the way the view turned last frame
    int firePulse_ = 0;
    float scanYaw_ = 0;
    double fireTappedAt_ = -1;  // real seconds of the last tap on the car's fire toggle
    bool crabAwake_ = false;    // the crab's fight has started
    // Where the crab waited (the middle of its yard), and which way round it the bot circles.
    std::optional<Vec3> crabHome_;
    float circleSide_ = 1;
};

}  // namespace ob::game
