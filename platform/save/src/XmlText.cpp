// Invariant number and boolean text, as .NET's XmlConvert writes and reads it.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/save/Schema.h"

namespace ob::save {
namespace {

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result views the caller's characters, so it must not outlive them; input of whitespace alone
// gives an empty view.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

// "'text' is ...": appended piece by piece (GCC 12 at -O3 warns of an overlap that
// cannot happen in "'" + std::string(text) + ...).
std::string quoted(std::string_view text, std::string_view rest, std::string_view more = {}) {
    std::string why = "'";
    why += text;
    why += rest;
    why += more;
    return why;
}

// digits: the shortest significant digits; exponent: of the first digit.
// .NET "R": scientific when the decimal point falls more than maxDigits to the right
// of the first digit or the value is below 1E-04; exponent with sign and two digits.
std::string layout(bool negative, std::string_view digits, int exponent, int precision) {
    std::string out = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    const int scale = exponent + 1;  // digits before the decimal point
    const int maxDigits = count > precision ? count : precision;
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits.substr(1));
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
        if (e.size() < 2) out += '0';  // two digits at least
        out += e;
    } else if (scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out.append(digits);
    } else if (scale >= count) {
        out.append(digits);
        out.append(static_cast<std::size_t>(scale - count), '0');
    } else {
        out.append(digits.substr(0, static_cast<std::size_t>(scale)));
        out += '.';
        out.append(digits.substr(static_cast<std::size_t>(scale)));
    }
    return out;
}

// Lets to_chars find the digits and layout place the point. NaN, infinities and zero return first
// because they have no digit and exponent form to take apart.
template <class F>
std::string formatReal(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Negative zero also equals 0, so signbit is what keeps its sign.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buf[64];
    // Without a precision argument to_chars gives the shortest text that reads back to the same
    // value: -12.5 becomes "-1.25e+01", which splits into a sign, "125" and exponent 1.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    bool negative = false;
    if (s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    const std::size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    return layout(negative, digits, exponent, precision);
}

// A decimal number in .NET's "Float" style: optional sign, digits with an optional
// point, optional exponent. Special words are handled by the callers.
bool plainNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digits = true;
    }
    // A digit on either side of the point is enough: "5." and ".5" pass, while "." and "-" fail.
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool exp = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, exp = true;
        if (!exp) return false;
    }
    return i == s.size();
}

template <class F>
bool parseReal(std::string_view text, F& out, std::string& why, const char* typeName) {
    std::string_view s = trim(text);
    if (s == "INF") {
        out = std::numeric_limits<F>::infinity();
        return true;
    }
    if (s == "-INF") {
        out = -std::numeric_limits<F>::infinity();
        return true;
    }
    if (s == "NaN") {
        out = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    if (!plainNumber(s)) {
        why = quoted(text, "' is not a number");
        return false;
    }
    if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no plus sign
    F value{};
    auto res = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Either beyond the type's range (rejected) or too small, which reads as zero
        // (as .NET reads it). Tell them apart with a wider type, then by the exponent.
        long double wide = 0;
        auto w = std::from_chars(s.data(), s.data() + s.size(), wide, std::chars_format::general);
        bool tooLarge;
        if (w.ec == std::errc()) {
            tooLarge = std::fabs(wide) > static_cast<long double>(std::numeric_limits<F>::max());
        } else {
            std::size_t e = s.find_first_of("eE");
            tooLarge = e == std::string_view::npos || e + 1 >= s.size() || s[e + 1] != '-';
        }
        if (tooLarge) {
            why = quoted(s, "' is out of range for ", typeName);
            return false;
        }
        value =
            text.find('-') != std::string_view::npos && trim(text).front() == '-' ? F(-0.0) : F(0);
    } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        why = quoted(text, "' is not a number");
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// Returns the first match among direct children, or null. The pointer goes stale once the children
// vector is changed.
const Element* Element::child(std::string_view childName) const {
    for (const Element& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

std::string formatInt(std::int64_t value) {
    return std::to_string(value);
}
std::string formatFloat(float value) {
    // With nine digits, 100000000 stays fixed and the next power of ten becomes 1E+09.
    return formatReal(value, 9);
}
std::string formatDouble(double value) {
    return formatReal(value, 15);
}

bool parseInt(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out,
              std::string& why) {
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) {
        why = quoted(text, "' is not an integer");
        return false;
    }
    // Magnitude as unsigned, so INT64_MIN's magnitude fits.
    std::uint64_t magnitude = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
    if (res.ec != std::errc() || magnitude > limit) {
        why = quoted(trim(text), "' is out of range");
        return false;
    }
    out =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool parseFloat(std::string_view text, float& out, std::string& why) {
    return parseReal(text, out, why, "float");
}

bool parseDouble(std::string_view text, double& out, std::string& why) {
    return parseReal(text, out, why, "double");
}

bool parseBool(std::string_view text, bool& out, std::string& why) {
    std::string_view s = trim(text);
    if (s == "true" || s == "1") {
        out = true;
        return true;
    }
    if (s == "false" || s == "0") {
        out = false;
        return true;
    }
    why = quoted(text, "' is not a boolean");
    return false;
}

}  // namespace ob::save
