#pragma once
// Values both advertising networks share: banner sizes and screen corners.
namespace ob::ads {

// A banner's size in density-independent points.
struct AdSize {
    int width = 320;
    int height = 50;
    // The networks' standard banner.
    static constexpr AdSize banner() { return {320, 50}; }
};

enum class AdPosition { top, bottom, topLeft, topRight, bottomLeft, bottomRight, center };

}  // namespace ob::ads
