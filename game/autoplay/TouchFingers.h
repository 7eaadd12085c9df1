#pragma once
// The bot's fingers on the screen: each one goes down, slides and lifts through
// the engine's pointer events, exactly as a touch screen reports a thumb. Called
// from the input phase, before the interface routes the frame's pointers.
#include <array>

#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace ob::game {

enum class Finger { stick, look, fire, aim, run, tap, count };

class TouchFingers {
  public:
    // Finger ids far from the window's own touch ids and the mouse (-1). A second
    // hand (the campaign's, on the menus) takes its own ids from a later first id.
    static constexpr int kFirstId = 900;

    explicit TouchFingers(int firstId = kFirstId) : firstId_(firstId) {}

    bool down(Finger f) const { return state(f).down; }
    Vec2 at(Finger f) const { return state(f).at; }
    Vec2 pressedAt(Finger f) const { return state(f).pressedAt; }

    void press(Input& in, Finger f, Vec2 at);
    void slide(Input& in, Finger f, Vec2 to);
    void lift(Input& in, Finger f);
    void liftAll(Input& in);

    // A press now and the lift two frames later, so the interface sees a click.
    // False while the tap finger is busy with an earlier tap.
    bool tap(Input& in, Vec2 at);
    // Lifts a tap finger whose click is due; call once per frame.
    void finishTaps(Input& in);

  private:
    struct State {
        bool down = false;
        Vec2 at{0};
        Vec2 pressedAt{0};
        int framesHeld = 0;
    };
    State& state(Finger f) { return fingers_[static_cast<int>(f)]; }
    const State& state(Finger f) const { return fingers_[static_cast<int>(f)]; }
    int id(Finger f) const { return firstId_ + static_cast<int>(f); }

    int firstId_;
    std::array<State, static_cast<int>(Finger::count)> fingers_{};
};

}  // namespace ob::game
