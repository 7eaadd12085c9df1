/*
 * Holds the GLSL text for scene meshes, shadows, particles and lines, post-processing and the 2D
 * overlay. The strings carry no version line and some call filmicTone() without defining it, so a
 * header supplying both must be put in front before compiling. Mesh and effect shaders normally
 * output linear light; the bloom and depth of field shaders work on such an image, and the
 * composite joins the results, grades them and encodes them for the screen. With uGammaOut set to
 * 1, mesh and effect shaders apply exposure, tone curve and gamma themselves, for images that skip
 * the composite. The lens formula is a macro pasted into two shaders, so both judge blur alike.
 */
#include "Shaders.h"

namespace ob::shaders {

// ---- scene meshes -------------------------------------------------------------

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aEmission;  // rgb emission, a metallic
layout(location = 9) in vec4 aSurface;   // x: how much large-surface variation shows
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
// What is the same at every corner of an instance goes flat: the rasteriser
// sets up and interpolates nothing for it.
flat out vec4 vEmission;
flat out float vVariation;  // how much large-surface variation shows
out vec3 vSurface;          // metres on the object (moves with it)
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vColor = aColor * aTint;
    vUv = aUv;
    vEmission = aEmission;
    vec3 scale = vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz));
    vSurface = aPos * scale;
    vVariation = aSurface.x;
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
flat in vec4 vEmission;
flat in float vVariation;
in vec3 vSurface;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform float uAmbientFloor;  // linear light every lit surface gets at least
uniform sampler2D uSurfaceNoise;  // rg: broad and fine tiling noise
uniform float uExposure;      // linear multiplier, for images drawn straight to a target
uniform vec3 uSunDir;     // toward the sun
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPos[8];    // xyz position, w range (m)
uniform vec3 uPointColor[8];
uniform vec4 uFog;            // x mode (0 off, 1 linear, 2 exp, 3 exp2), y density, z start, w end
uniform vec3 uFogColor;
uniform mat4 uShadowMatrix;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
// Looks into the map per fragment: 0 (no shadow reaches this draw), 1 (the map's
// own 2 x 2 filter) or 4 (four of them, softer).
uniform int uShadowTaps;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform int uUnlit;
uniform int uGammaOut;

float fogFactor(float dist) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.w - dist) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
    float d = uFog.y * dist;
    if (uFog.x < 2.5) return exp(-d);
    return exp(-d * d);
}

float sunShadow(vec3 world, float ndl) {
    if (uShadowTaps == 0) return 1.0;
    vec4 s = uShadowMatrix * vec4(world, 1.0);
    vec3 p = s.xyz / s.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * (1.5 + 3.0 * sqrt(1.0 - ndl * ndl) / max(ndl, 0.2));
    // A loop bounded by the uniform: no look at all where no shadow reaches.
    float lit = 0.0;
    float spread = uShadowTaps == 1 ? 0.0 : uShadowTexel;
    for (int i = 0; i < uShadowTaps; ++i) {
        vec2 o = vec2(float(i % 2) - 0.5, float(i / 2) - 0.5) * spread;
        lit += texture(uShadowMap, vec3(p.xy + o, p.z - bias));
    }
    lit /= float(uShadowTaps);
    // Fade out toward the edge of the shadowed area instead of a hard border.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 10.0, 0.0, 1.0);
    return mix(1.0, lit, fade);
}

// A highlight of the given sharpness from the cosine to the half vector: the
// shape of a power curve without its cost (a division instead of a log and exp
// per light and fragment).
float highlight(float cosine, float shininess) {
    float x = max(cosine, 0.0);
    return x / (shininess - (shininess - 1.0) * x);
}

// Smooth falloff of a point light: close to the inverse square near the lamp,
// reaching exactly nothing at its range (metres).
float pointFalloff(float dist, float range) {
    float r = dist / range;
    float window = clamp(1.0 - r * r * r * r, 0.0, 1.0);
    return window * window / (1.0 + 16.0 * r * r);
}

// Large surfaces (walls, ground, buildings) get a faint, slow variation of
// brightness in metres on the object, and grime toward their foot, so a wall
// of one colour does not read as a flat grey card. One fetch of a small
// tiling noise picture, projected along the facet's main axis.
float surfaceVariation(vec3 p, vec3 n) {
    vec3 a = abs(n);
    vec2 uv = a.x > a.y && a.x > a.z ? p.zy : (a.y > a.z ? p.xz : p.xy);
    vec2 noise = texture(uSurfaceNoise, uv * (1.0 / 14.0)).rg - 0.5;
    float foot = (1.0 - smoothstep(0.0, 0.9, vWorld.y)) * (1.0 - a.y);
    return 1.0 + vVariation * (0.2 * noise.x + 0.08 * noise.y - 0.12 * foot);
}

void main() {
    vec4 base = vColor;
    if (uHasTexture == 1) base *= texture(uTexture, vUv);
    // Flat shading: the facet's own normal, turned toward the viewer.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toCam = uCameraPos - vWorld;
    if (dot(n, toCam) < 0.0) n = -n;
    vec3 c;
    if (uUnlit == 1) {
        c = base.rgb + vEmission.rgb;
    } else {
        if (vVariation > 0.0) base.rgb *= surfaceVariation(vSurface, n);
        float metallic = clamp(vEmission.a, 0.0, 1.0);
        float ndl = max(dot(n, uSunDir), 0.0);
        // A face turned away from the sun gets none of its light: nothing to look up.
        float shadow = ndl > 0.0 ? sunShadow(vWorld, ndl) : 0.0;
        vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uSunColor * ndl * shadow;
        vec3 v = normalize(toCam);
        float shininess = mix(16.0, 64.0, metallic);
        float reflectance = mix(0.04, 0.6, metallic);
        vec3 specular = uSunColor * highlight(dot(n, normalize(uSunDir + v)), shininess) * shadow *
                        reflectance;
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPos[i].xyz - vWorld;
            float range = uPointPos[i].w;
            // Out of reach (most of a street for each lamp): skip the light's work.
            if (dot(d, d) >= range * range) continue;
            float dist = length(d);
            float fall = pointFalloff(dist, range);
            vec3 l = d / max(dist, 0.0001);
            light += uPointColor[i] * max(dot(n, l), 0.0) * fall;
            specular += uPointColor[i] * fall * reflectance * highlight(dot(n, normalize(l + v)), shininess);
        }
        vec3 diffuse = base.rgb * (1.0 - 0.6 * metallic);
        c = max(diffuse * light, diffuse * uAmbientFloor) + specular + vEmission.rgb;
    }
    c = mix(uFogColor, c, fogFactor(length(toCam)));
    if (uGammaOut == 1) c = pow(filmicTone(c * uExposure), vec3(1.0 / 2.2));
    fragColor = vec4(c, base.a);
}
)";

// Uses locations 0 and 3 to 6 just as kMeshVertex does, so a vertex array set up for meshes serves
// the shadow pass unchanged; colour, uv, tint, emission and surface inputs are simply not read. A
// change to the instance layout has to be made in both shaders, or shadows part from the objects
// that cast them. uViewProj must describe the same view as the uShadowMatrix the mesh shader looks
// up with, apart from that matrix's mapping to the 0 to 1 range.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProj * model * vec4(aPos, 1.0);
}
)";

// Empty because the depth test writes the depth without help and a depth-only target has no colour
// to fill. The stage still has to exist: Program::build() compiles and links both stages, and ES
// requires a fragment shader in a program.
const char* const kShadowFragment = R"(
void main() {}
)";

// ---- particles and lines --------------------------------------------------------

const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aUvShape;  // uv, shape (0 solid, 1 soft disc)
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vUvShape;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vUvShape = aUvShape;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// For soft discs uv runs from 0 to 1 across the quad and is recentred to -1 to 1. Alpha is full up
// to radius 0.3, half at 0.65 and zero from 1 on, so the quad's corners at 1.41 never show. The
// fog formula repeats fogFactor() of the mesh shader and has to change with it: linear fog from 10
// to 50 m leaves (50 - 20) / 40 = 0.75 of the colour at 20 m. Additive colour fades to black, not
// to the fog colour, because black adds nothing while fog colour would brighten the fog behind it.
const char* const kEffectFragment = R"(
in vec4 vColor;
in vec3 vUvShape;
in vec3 vWorld;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform int uGammaOut;
uniform float uExposure;
uniform int uAdditive;
void main() {
    float a = vColor.a;
    if (vUvShape.z > 0.5) {
        float r = length(vUvShape.xy * 2.0 - 1.0);
        a *= 1.0 - smoothstep(0.3, 1.0, r);
    }
    float dist = length(uCameraPos - vWorld);
    float f = 1.0;
    if (uFog.x > 0.5) {
        if (uFog.x < 1.5) f = clamp((uFog.w - dist) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
        else if (uFog.x < 2.5) f = exp(-uFog.y * dist);
        else f = exp(-(uFog.y * dist) * (uFog.y * dist));
    }
    // Additive glow fades away in fog; blended particles take the fog colour.
    vec3 c = uAdditive == 1 ? vColor.rgb * f : mix(uFogColor, vColor.rgb, f);
    if (uGammaOut == 1) c = pow(filmicTone(c * uExposure), vec3(1.0 / 2.2));
    fragColor = vec4(c, a);
}
)";

// ---- post-processing ------------------------------------------------------------

const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Keeps the part of the light above the threshold. With threshold 1 the knee is 0.5: brightness
// 0.5 gives weight 0, brightness 1 gives 0.5 * 0.5 / 2 = 0.125, and at 1.5 the curve reaches 0.5,
// exactly where the straight line bright - threshold takes over. Dividing by the brightness turns
// that amount into a weight, so the hue survives. The small constants avoid dividing by zero for
// black pixels or a threshold of 0. The cap of 64 stops a single extreme pixel from swamping the
// blur that follows. The taps average as described only when uTexel is one source texel and the
// target a quarter of the source size.
const char* const kBloomPrefilter = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;      // source texel
uniform float uThreshold;
void main() {
    // Four bilinear taps average the 4 x 4 source pixels under a quarter-size pixel.
    vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    c *= 0.25;
    float bright = max(c.r, max(c.g, c.b));
    // Soft knee: glow grows smoothly past the threshold instead of popping on.
    float knee = uThreshold * 0.5;
    float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 0.00001);
    float w = max(soft, bright - uThreshold) / max(bright, 0.00001);
    fragColor = vec4(min(c * w, vec3(64.0)), 1.0);
}
)";

// The centre tap counts 4 and each diagonal tap 1, so dividing by 8 keeps the overall brightness:
// an even area of 2.0 sums to 16 and comes out as 2.0 again. When the target is half the source
// size, its pixel centres fall on corners between source pixels, so each bilinear fetch already
// averages 2 x 2 of them, and five fetches cover a 4 x 4 block with more weight in the middle.
// Changing a weight means changing the divisor too, or each level would brighten or darken the
// glow.
const char* const kBloomDown = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 4.0;
    c += texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    fragColor = vec4(c / 8.0, 1.0);
}
)";

// Widens a smaller level with a ring of eight taps: 2 for each side neighbour and 1 for each
// corner, 12 in total, with no tap in the centre. Dividing by 12 keeps the brightness, and
// uScatter then sets how much of this level is passed on. Light that goes through this shader
// twice at a scatter of 0.7 keeps 0.49 of its strength, so lower values favour the tight glow of
// the finer levels. The shader does not read the image it draws onto, so adding to that image is
// up to the blend state.
const char* const kBloomUp = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uScatter;
void main() {
    vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, 0.0)).rgb * 2.0;
    c += texture(uSource, vUv + uTexel * vec2(1.0, 0.0)).rgb * 2.0;
    c += texture(uSource, vUv + uTexel * vec2(0.0, -1.0)).rgb * 2.0;
    c += texture(uSource, vUv + uTexel * vec2(0.0, 1.0)).rgb * 2.0;
    c += texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    fragColor = vec4(c / 12.0 * uScatter, 1.0);
}
)";

// Circle of confusion as a fraction of the maximum blur, from a thin lens.
#define OB_COC_FUNCTION                                                                            \
    "uniform vec4 uLens;   // focus distance (m), aperture (f-stop), focal length (m), max blur\n" \
    "uniform vec3 uClip;   // near, far, orthographic\n"                                           \
    "float linearDepth(float z) {\n"                                                               \
    "    float n = uClip.x, f = uClip.y;\n"                                                        \
    "    if (uClip.z > 0.5) return n + z * (f - n);\n"                                             \
    "    float ndc = z * 2.0 - 1.0;\n"                                                             \
    "    return 2.0 * n * f / (f + n - ndc * (f - n));\n"                                          \
    "}\n"                                                                                          \
    "float cocAmount(float z) {\n"                                                                 \
    "    float d = linearDepth(z);\n"                                                              \
    "    float s = uLens.x, fl = uLens.z;\n"                                                       \
    "    float coc = fl * fl * abs(d - s) / (uLens.y * d * max(s - fl, 0.0005));\n"                \
    "    return clamp(coc / 0.024 / uLens.w, 0.0, 1.0);  // 24 mm film height\n"                   \
    "}\n"

// Averages four colour taps and stores the blur amount in alpha for kDofBlur. The larger of two
// diagonal depth samples wins, so a pixel across a depth edge takes the stronger blur. Lens
// example: focus 10 m, f/2, 50 mm, object at 20 m gives 0.0025 * 10 / (2 * 20 * 9.95), about
// 0.000063 m on film, or 0.0026 of the film height; with a maximum blur of 0.01 the amount is
// 0.26. An object at the focus distance gives 0. The 0.0005 floor keeps the divisor positive when
// the focus is set nearer than the focal length.
const char* const kDofPrefilter =
    "in vec2 vUv;\n"
    "out vec4 fragColor;\n"
    "uniform sampler2D uSource;\n"
    "uniform sampler2D uDepth;\n"
    "uniform vec2 uTexel;\n" OB_COC_FUNCTION R"(
void main() {
    vec3 c = texture(uSource, vUv + uTexel * vec2(-0.5, -0.5)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(0.5, -0.5)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(-0.5, 0.5)).rgb;
    c += texture(uSource, vUv + uTexel * vec2(0.5, 0.5)).rgb;
    float coc = 0.0;
    coc = max(coc, cocAmount(texture(uDepth, vUv + uTexel * vec2(-0.5, -0.5)).r));
    coc = max(coc, cocAmount(texture(uDepth, vUv + uTexel * vec2(0.5, 0.5)).r));
    fragColor = vec4(c * 0.25, coc);
}
)";

// Blurs along one axis, so a full blur takes two passes with uStep turned between them. Alpha is
// written back unchanged because the second pass needs the same radius. Weights follow exp(-i * i
// / 18): about 0.61 at the third tap and 0.14 at the sixth. With radius 0 the taps all land on the
// pixel itself with weight 0 and the colour passes through; the total starts at 1, so it is never
// a division by zero. A sharp neighbour still counts with half the centre's radius, which keeps
// the weights from collapsing next to sharp objects.
const char* const kDofBlur = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;   // rgb colour, a blur amount
uniform vec2 uStep;          // one tap at full blur, in uv along this pass's axis
void main() {
    vec4 centre = texture(uSource, vUv);
    float radius = centre.a;
    vec3 sum = centre.rgb;
    float total = 1.0;
    for (int i = 1; i <= 6; ++i) {
        float w = exp(-float(i * i) / 18.0);
        vec2 o = uStep * float(i) * radius;
        vec4 a = texture(uSource, vUv + o);
        vec4 b = texture(uSource, vUv - o);
        // A sharp neighbour does not smear into a blurred pixel's background.
        float wa = w * max(a.a, radius * 0.5);
        float wb = w * max(b.a, radius * 0.5);
        sum += a.rgb * wa + b.rgb * wb;
        total += wa + wb;
    }
    fragColor = vec4(sum / total, radius);
}
)";

// Order matters: scene, depth of field and bloom are combined in linear light, then graded, and
// the lookup table comes after the tone curve and gamma because it is indexed with values from 0
// to 1. The table is a strip of uLutSize tiles: size 32 means 1024 x 32, and blue 0.5 falls at
// 15.5, half of tile 15 and half of 16. Contrast pivots on 0.18, so at 2 a value of 0.08 becomes
// -0.02 and is clamped, as pow() needs. Using half the blurred alpha lets background blur spread
// slightly over sharp edges.
const char* const kComposite =
    "in vec2 vUv;\n"
    "out vec4 fragColor;\n"
    "uniform sampler2D uScene;\n"
    "uniform sampler2D uDepth;\n"
    "uniform sampler2D uDof;\n"
    "uniform sampler2D uBloom;\n"
    "uniform sampler2D uLut;\n"
    "uniform int uDofOn;\n" OB_COC_FUNCTION R"(
uniform int uBloomOn;
uniform float uBloomIntensity;
uniform vec3 uBloomTint;
uniform float uExposure;      // linear multiplier
uniform vec3 uColorFilter;
uniform float uContrast;      // multiplier around mid grey
uniform float uSaturation;    // multiplier
uniform int uLutOn;
uniform float uLutSize;
uniform float uLutContribution;
uniform int uVignetteOn;
uniform vec4 uVignette;       // intensity, smoothness, centre x, centre y
uniform vec3 uVignetteColor;
uniform float uAspect;

uniform int uFxaa;
uniform vec2 uTexel;          // of the scene image

// Fast approximate anti-aliasing inside the grade, so it costs no pass of its
// own: edges are found on a display-like brightness of the linear scene and
// the scene is blended along them before it is graded.
float edgeLuma(vec3 c) { return sqrt(dot(c * uExposure, vec3(0.299, 0.587, 0.114))); }
vec3 antiAliased(vec2 uv) {
    vec3 m = texture(uScene, uv).rgb;
    vec3 nw = texture(uScene, uv + vec2(-1.0, -1.0) * uTexel).rgb;
    vec3 ne = texture(uScene, uv + vec2(1.0, -1.0) * uTexel).rgb;
    vec3 sw = texture(uScene, uv + vec2(-1.0, 1.0) * uTexel).rgb;
    vec3 se = texture(uScene, uv + vec2(1.0, 1.0) * uTexel).rgb;
    float lNW = edgeLuma(nw), lNE = edgeLuma(ne), lSW = edgeLuma(sw), lSE = edgeLuma(se);
    float lM = edgeLuma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uScene, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, uv - dir * 0.5).rgb +
                               texture(uScene, uv + dir * 0.5).rgb);
    float lB = edgeLuma(b);
    return (lB < lMin || lB > lMax) ? a : b;
}

vec3 lookup(vec3 c) {
    float n = uLutSize;
    float b = c.b * (n - 1.0);
    float b0 = floor(b);
    float b1 = min(b0 + 1.0, n - 1.0);
    float x = c.r * (n - 1.0) + 0.5;
    float y = (c.g * (n - 1.0) + 0.5) / n;
    vec3 lo = texture(uLut, vec2((b0 * n + x) / (n * n), y)).rgb;
    vec3 hi = texture(uLut, vec2((b1 * n + x) / (n * n), y)).rgb;
    return mix(lo, hi, b - b0);
}

void main() {
    vec3 c = uFxaa == 1 ? antiAliased(vUv) : texture(uScene, vUv).rgb;
    if (uDofOn == 1) {
        float amount = cocAmount(texture(uDepth, vUv).r);
        vec4 blurred = texture(uDof, vUv);
        c = mix(c, blurred.rgb, smoothstep(0.0, 0.25, max(amount, blurred.a * 0.5)));
    }
    if (uBloomOn == 1) c += texture(uBloom, vUv).rgb * uBloomIntensity * uBloomTint;
    c *= uExposure * uColorFilter;
    c = max((c - 0.18) * uContrast + 0.18, 0.0);
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = max(mix(vec3(luma), c, uSaturation), 0.0);
    c = pow(filmicTone(c), vec3(1.0 / 2.2));
    if (uLutOn == 1) c = mix(c, lookup(c), uLutContribution);
    if (uVignetteOn == 1) {
        vec2 d = abs(vUv - uVignette.zw) * uVignette.x;
        d.x *= uAspect;
        float v = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), uVignette.y * 5.0);
        c = mix(uVignetteColor, c, v);
    }
    fragColor = vec4(c, 1.0);
}
)";

// ---- 2D overlay -------------------------------------------------------------------

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPos;   // pixels, origin bottom left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Only the quad colour is converted: linear 0.5 becomes about 0.73, while alpha and the texture
// are used as stored, so images are expected to be encoded for display already. The clamp keeps
// negative values out of pow(), where the result is undefined. Neither exposure nor the tone curve
// is applied, so overlay colours hold steady when the scene's grading changes. The texture is
// always multiplied in, so a plain coloured quad needs a white one bound. One-channel images
// sample as white with their own alpha, so glyphs take on the quad's colour.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    // Quad colours are linear like the rest of the game; the screen is not.
    vec4 c = vec4(pow(clamp(vColor.rgb, 0.0, 1.0), vec3(1.0 / 2.2)), vColor.a);
    fragColor = c * texture(uTexture, vUv);
}
)";

}  // namespace ob::shaders
