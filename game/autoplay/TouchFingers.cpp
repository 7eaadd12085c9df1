#include "game/autoplay/TouchFingers.h"

namespace ob::game {

namespace {
// Frames between a tap's press and its lift: the press is routed one frame, the
// lift the next, over the same widget.
constexpr int kTapFrames = 2;
}  // namespace

void TouchFingers::press(Input& in, Finger f, Vec2 at) {
    State& s = state(f);
    if (s.down) in.pointerUp(id(f), s.at);
    in.pointerDown(id(f), at);
    s = {true, at, at, 0};
}

void TouchFingers::slide(Input& in, Finger f, Vec2 to) {
    State& s = state(f);
    if (!s.down || s.at == to) return;
    in.pointerMove(id(f), to);
    s.at = to;
}

void TouchFingers::lift(Input& in, Finger f) {
    State& s = state(f);
    if (!s.down) return;
    in.pointerUp(id(f), s.at);
    s.down = false;
}

void TouchFingers::liftAll(Input& in) {
    for (int i = 0; i < static_cast<int>(Finger::count); ++i) lift(in, static_cast<Finger>(i));
}

bool TouchFingers::tap(Input& in, Vec2 at) {
    if (down(Finger::tap)) return false;
    press(in, Finger::tap, at);
    return true;
}

void TouchFingers::finishTaps(Input& in) {
    State& s = state(Finger::tap);
    if (s.down && ++s.framesHeld >= kTapFrames) lift(in, Finger::tap);
}

}  // namespace ob::game
