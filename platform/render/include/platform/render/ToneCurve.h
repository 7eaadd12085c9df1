#pragma once
// The filmic curve that turns the scene's linear light (after exposure) into the
// display's 0..1: nearly straight through the shadows and mid-tones (0.18 stays
// about 0.2), with a shoulder that rolls bright light off toward white instead
// of clipping it. Lit surfaces under lamps, glowing faces and the sky keep their
// shape and colour up to kNoClipBelow.
#include <string>

namespace ob::tone {

// Linear light that reaches white; everything below it maps under 1.
inline constexpr float kNoClipBelow = 8.0f;

// The curve for one channel: 0 at 0, rising, 1 at kNoClipBelow, clamped to 0..1.
float filmic(float linear);

// The same curve in GLSL, as `vec3 filmicTone(vec3 linear)`, for the shaders;
// on colours it mostly keeps the hue (the curve of the brightest channel scales
// the whole colour), so bright coloured light stays coloured.
const std::string& glsl();

}  // namespace ob::tone
