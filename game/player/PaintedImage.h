#pragma once
// Pictures painted by code, one pixel at a time from signed distances: the HUD's
// control icons and the menus' small pictures are all drawn this way at start.
#include <functional>

#include "platform/core/DrawList2D.h"
#include "platform/core/Math.h"

namespace ob::game::painting {

// Gets a pixel centre in 0..1 (y up) and returns straight RGBA.
using Shader = std::function<Vec4(Vec2)>;

// Paints a `width` x `height` picture, four samples a pixel so hard edges stay smooth.
SharedImage paint(int width, int height, const Shader& shade);

// Soft edge for a signed distance (negative inside), `feather` wide.
float coverage(float distance, float feather);
// `above` laid over `below`, both straight RGBA.
Vec4 over(Vec4 below, Vec4 above);
Vec4 withAlpha(Vec4 c, float a);

// Signed distances (negative inside), in the units of `p`.
float boxDistance(Vec2 p, Vec2 centre, Vec2 half);
float circleDistance(Vec2 p, Vec2 centre, float radius);
// A stroke from `a` to `b` with round ends, `halfWidth` either side.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
float triangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c);

}  // namespace ob::game::painting
