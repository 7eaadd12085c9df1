/*
 * Converts byte strings to and from hex text and makes seeded pseudo-random bytes, the same ones
 * for the same seed.
 */
#pragma once
// Small helpers shared by the save tests.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace ob::save::test {

// Takes digits in pairs and drops a trailing odd one: "0a1" gives the single byte 0x0a.
inline std::string fromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

inline std::string toHex(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Unsigned, so c >> 4 stays within 0 to 15 for bytes from 0x80 up.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

inline std::string pseudoRandom(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xff);
    return out;
}

using ob::test::TempFolder;

}  // namespace ob::save::test
