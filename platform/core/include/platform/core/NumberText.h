#pragma once
// Numbers read from outside (the command line, input scripts): the whole text must
// be a number of the type, finite (no "nan" or "inf") and inside [lo, hi]. Callers
// refuse anything else with a message built from range().
//
//   double s = 0;
//   if (!NumberText::parse(text, 0.0, 1e6, s)) error = "... " + NumberText::range(0.0, 1e6);
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace ob {

class NumberText {
  public:
    template <class T>
    static bool parse(std::string_view text, T lo, T hi, T& out) {
        static_assert(std::is_arithmetic_v<T>);
        T v{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return false;
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(v)) return false;
        if (v < lo || v > hi) return false;
        out = v;
        return true;
    }

    // "a number from LO to HI" ("a whole number ..." for integer types).
    template <class T>
    static std::string range(T lo, T hi) {
        std::ostringstream s;
        s << (std::is_integral_v<T> ? "a whole number from " : "a number from ") << +lo << " to "
          << +hi;
        return s.str();
    }
};

}  // namespace ob
