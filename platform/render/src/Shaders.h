#pragma once
// GLSL sources. Each is written once and compiled with a "#version 330 core"
// or "#version 300 es" header, so the same text runs on desktops and phones.
namespace ob::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kFullscreenVertex;
extern const char* const kBloomPrefilter;
extern const char* const kBloomDown;
extern const char* const kBloomUp;
extern const char* const kDofPrefilter;
extern const char* const kDofBlur;
extern const char* const kComposite;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace ob::shaders
