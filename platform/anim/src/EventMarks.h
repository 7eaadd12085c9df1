#pragma once
// Internal: which timeline marks a step of playback passed.
#include <cmath>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace ob {

// A frame hitch must not flood handlers: at most this many loops' worth per mark.
inline constexpr int kMaxLoopsPerStep = 4;

// Calls `fire` for every mark passed going from normalised time `from` to `to`:
// (from, to], or [from, to] when `fromInclusive` (a state just entered). Looping
// timelines pass each mark once per loop.
template <class Fire>
void forEachPassedMark(const std::vector<AnimatorStateEvent>& marks, double from, double to,
                       bool fromInclusive, bool loop, Fire&& fire) {
    if (to < from || (to == from && !fromInclusive)) return;
    for (const AnimatorStateEvent& m : marks) {
        const double at = m.normalizedTime;
        if (!loop) {
            if ((at > from || (fromInclusive && at == from)) && at <= to) fire(m.event);
            continue;
        }
        double k = std::max(0.0, std::ceil(from - at));
        if (k + at == from && !fromInclusive) k += 1;
        for (int n = 0; k + at <= to && n < kMaxLoopsPerStep; ++n, k += 1) fire(m.event);
    }
}

}  // namespace ob
