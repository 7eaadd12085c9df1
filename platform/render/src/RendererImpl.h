#pragma once
// Internals of the renderer shared by its source files (frame, scene passes,
// post-processing, overlay). GL types stay in here.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Frustum.h"
#include "Gl.h"
#include "platform/core/DrawList2D.h"
#include "platform/core/Engine.h"
#include "platform/core/MeshData.h"
#include "platform/core/Tags.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Renderer.h"

namespace ob {

class Camera;
class Light;
class MeshRenderer;
class RenderSettings;
struct PostProcessProfile;

namespace detail {

// A linked shader program with its uniform locations looked up once by name.
class Program {
  public:
    bool build(const gl::Api& gl, const std::string& header, const char* vs, const char* fs,
               const char* name);
    void use() const { gl_->UseProgram(id_); }
    GLint loc(const char* uniform);
    void set(const char* u, int v) { gl_->Uniform1i(loc(u), v); }
    void set(const char* u, float v) { gl_->Uniform1f(loc(u), v); }
    void set(const char* u, Vec2 v) { gl_->Uniform2f(loc(u), v.x, v.y); }
    void set(const char* u, Vec3 v) { gl_->Uniform3f(loc(u), v.x, v.y, v.z); }
    void set(const char* u, Vec4 v) { gl_->Uniform4f(loc(u), v.x, v.y, v.z, v.w); }
    void set(const char* u, const Mat4& m) { gl_->UniformMatrix4fv(loc(u), 1, GL_FALSE, &m[0][0]); }
    void release();

  private:
    const gl::Api* gl_ = nullptr;
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

// A framebuffer with a colour texture and a depth texture (either optional).
struct Target {
    GLuint fbo = 0;
    Texture color;
    Texture depth;
    GLenum colorFormat = 0;
    GLenum depthFormat = 0;
};

// Depth buffers: the camera's needs 24 bits over its long perspective range; a
// shadow map's orthographic box (about 150 m deep) is read against a bias of
// centimetres, so 16 bits (2.3 mm steps) do, at half the memory and bandwidth.
inline constexpr GLenum kSceneDepth = GL_DEPTH_COMPONENT24;
inline constexpr GLenum kShadowDepth = GL_DEPTH_COMPONENT16;

// The switches besides the mesh that renderers must share to be drawn in one
// instanced call.
struct BatchVariant {
    GLuint texture = 0;
    bool unlit = false;
    bool doubleSided = false;
    bool operator==(const BatchVariant&) const = default;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::weak_ptr<const MeshData> owner;
    std::uint32_t version = 0;
    // Batch slots of this mesh by variant (usually one or two): found by a short
    // scan instead of hashing every renderer every pass.
    std::vector<std::pair<BatchVariant, std::uint32_t>> slots;
};

struct GpuImage {
    Texture texture;
    std::weak_ptr<const Image> owner;
    std::uint32_t version = 0;
};

// Per-instance data as the mesh shaders read it (attributes 3..9).
struct Instance {
    Mat4 model;
    Vec4 tint;
    Vec4 emission;    // rgb emission, a metallic
    Vec4 surface{0};  // x: how much large-surface variation shows (0..1)
};
inline constexpr GLuint kInstanceVec4s = 7;

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

// One draw: an instanced batch of a slot's renderers, or a single renderer
// (blended, or any when batching is off) whose instance is in `loose`.
struct Batch {
    GpuMesh* mesh = nullptr;
    BatchVariant variant;
    bool additive = false;
    float distance = 0;             // blended: for back-to-front order
    std::uint32_t slot = kNoSlot;   // instanced batch: Renderer::Impl::slotInstances[slot]
    std::size_t loose = 0;          // single renderer: Renderer::Impl::looseInstances[loose]
    std::size_t firstInstance = 0;  // in the frame's instance buffer
    std::size_t count = 0;
    // Camera passes: what light can reach any of its instances, so the shader
    // does no work for the rest: bits of FrameLights::points, and whether one
    // stands in the shadow map's box.
    std::uint8_t lamps = 0;
    bool shadowed = false;
};

// A renderer that can draw this frame, with everything the passes read, gathered
// once a frame so the shadow and camera passes only cull and append.
struct DrawItem {
    const MeshRenderer* renderer = nullptr;  // for its level-of-detail flag, set per camera
    Instance instance;
    Vec3 centre{0};  // world bounding sphere
    float radius = 0;
    LayerMask layerBit = 0;
    GpuMesh* mesh = nullptr;
    BatchVariant variant;
    std::uint32_t slot = kNoSlot;        // opaque: the batch slot
    GpuMesh* shadowMesh = nullptr;       // drawn in the shadow pass instead, when set
    std::uint32_t shadowSlot = kNoSlot;  // its batch slot
    bool blended = false;
    bool additive = false;
    bool castShadows = false;
};

// One camera's (or the sun's) view of the world.
struct View {
    Mat4 viewProj{1};
    Vec3 position{0};
    Vec3 forward{0, 0, 1};
    LayerMask mask = layers::kAll;
    const Camera* camera = nullptr;  // nullptr for the shadow view
    bool gammaOut = false;           // drawing straight into a display-encoded target
};

// The shadow pass keeps a caster only when its shadow volume (its bounding
// sphere swept along the light) touches a view volume that samples the map.
struct CasterCull {
    std::vector<Frustum> viewers;
    float sweep = 0;     // metres along the light: the depth of the shadow box
    float margin = 0;    // metres added to radii: the receivers' filter footprint
    float smallest = 0;  // metres of radius below which a shadow covers no texel to speak of
};

struct PointLightPick {
    Vec4 positionRange;
    Vec3 color;
};

struct FrameLights {
    Vec3 sunDirection{0, 1, 0};  // toward the sun
    Vec3 sunColor{0};
    const Light* shadowSun = nullptr;
    std::vector<PointLightPick> points;
};

}  // namespace detail

struct Renderer::Impl {
    Impl(Engine& engine, GlLoader loader, bool gles);
    ~Impl();

    // ---- setup (RendererSetup.cpp) ----
    bool init();
    bool canRenderHalfFloat();
    static constexpr const char* kNoFloatTargets =
        "no half-float colour targets on this GL; drawing into 8-bit targets";
    detail::GpuMesh* meshFor(const SharedMesh& mesh);
    GLuint textureFor(const SharedImage& image);
    // `depthFormat`: kSceneDepth, kShadowDepth or 0 for none.
    void ensureTarget(detail::Target& t, int w, int h, GLenum colorFormat, GLenum depthFormat);
    void releaseTarget(detail::Target& t);
    void bindTarget(const detail::Target& t, int w, int h);
    void bindTexture(int unit, GLuint id);
    void collectGarbage();
    void createSurfaceNoise();

    // ---- scene (RendererScene.cpp) ----
    void pickLights(const Camera* main);
    void applyLod(const Camera& cam);
    void renderShadowMap(const Camera& main, const std::vector<Camera*>& cameras);
    void drawScene(const detail::View& view);
    void collectItems();
    void sortNearestFirst(Vec3 eye);
    std::uint32_t slotFor(detail::GpuMesh& mesh, const detail::BatchVariant& variant);
    // `casters`: for the shadow pass, which casters' shadows can be seen.
    void gather(const detail::View& view, bool shadowPass,
                const detail::CasterCull* casters = nullptr);
    void uploadInstances();
    void drawBatch(detail::Batch& b, bool shadowPass);
    // The lamps (bits of lights.points) and shadows that can reach a sphere.
    std::uint8_t lampsReaching(Vec3 centre, float radius) const;
    bool inShadowBox(Vec3 centre, float radius) const;
    void setBatchLights(const detail::Batch& b);
    void drawEffects(const detail::View& view);
    void setFrameUniforms(detail::Program& p, const detail::View& view);

    // ---- post-processing (RendererPost.cpp) ----
    void postProcess(const Camera* main, const PostProcessProfile* profile, int sceneW, int sceneH,
                     int screenW, int screenH);
    void gradePass(const PostProcessProfile& p, const Camera* cam, int w, int h);
    void bloomPass(const PostProcessProfile& p, int w, int h);
    void dofPass(const PostProcessProfile& p, const Camera& cam, int w, int h);
    void fullscreen();
    GLuint lutTexture(const PostProcessProfile& p, float& size);

    // ---- overlay (RendererOverlay.cpp) ----
    void drawOverlays(int screenW, int screenH);

    void countDraw(bool scene, std::size_t triangles, bool shadow = false);

    // ---- pass measurement (RendererSetup.cpp), only while measurePasses ----
    void beginPass(std::string_view name);
    void endPass();

    Engine& engine;
    GlLoader loader;
    bool gles;
    bool ready = false;
    gl::Api gl;
    std::string header;
    bool floatTargets = true;
    RenderSettings* settings = nullptr;
    Stats stats;

    detail::Program meshProgram, shadowProgram, effectProgram, bloomPrefilter, bloomDown, bloomUp,
        dofPrefilter, dofBlur, composite, overlayProgram;

    std::unordered_map<const MeshData*, detail::GpuMesh> meshes;
    std::unordered_map<const Image*, detail::GpuImage> images;
    GLuint whiteTexture = 0;
    GLuint surfaceNoise = 0;  // tiling noise for large surfaces' variation
    GLuint emptyVao = 0;
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    GLuint effectVao = 0, effectVbo = 0;
    std::size_t effectCapacity = 0;
    GLuint overlayVao = 0, overlayVbo = 0;
    std::size_t overlayCapacity = 0;

    detail::Target scene;   // HDR colour + depth at render scale
    detail::Target dof[2];  // half-resolution blur ping-pong
    std::vector<detail::Target> bloom;
    int bloomLevels = 0;  // of `bloom`, drawn this frame
    detail::Target shadow;
    Mat4 shadowMatrix{1};
    bool shadowOn = false;
    detail::Frustum shadowBox{Mat4{1}};  // where the map has shadows to give
    std::map<std::string, detail::Target, std::less<>> cameraTargets;
    GLuint lut = 0;
    const Image* lutSource = nullptr;
    std::uint32_t lutVersion = 0;
    std::vector<std::string> warnedTargets;

    detail::FrameLights lights;
    std::vector<detail::DrawItem> items;  // this frame's drawable renderers
    std::vector<detail::Batch> opaque;
    std::vector<detail::Batch> transparent;
    // Instance lists by batch slot; kept across frames so steady scenes allocate nothing.
    std::vector<std::vector<detail::Instance>> slotInstances;
    std::vector<std::uint32_t> slotPass;   // the pass that last opened each slot's batch
    std::vector<std::uint32_t> slotBatch;  // its batch in `opaque` in that pass
    std::uint32_t passNumber = 0;
    std::vector<detail::Instance> looseInstances;
    int boundLamps = -1;  // the lamp bits and shadow switch the mesh program holds, -1: none yet
    int boundShadowed = -1;
    std::vector<std::uint32_t> freeSlots;  // of meshes that were freed
    detail::CasterCull casterCull;
    std::vector<detail::Instance> instanceScratch;
    std::vector<float> effectScratch;
    std::vector<float> overlayScratch;

    std::vector<const DrawList2D*> overlays;
    std::uint64_t frames = 0;

    FramePlan plan;  // this frame's passes
    // Passes draw opaque items nearest first, so the depth test rejects hidden
    // fragments before they are shaded.
    std::vector<std::uint32_t> drawOrder;
    std::vector<float> drawDistance;

    bool measurePasses = false;
    GLuint fragmentQuery = 0;  // GL_SAMPLES_PASSED; 0 where the GL cannot count (ES)
    std::string_view passName;
    std::chrono::steady_clock::time_point passStarted;
};

}  // namespace ob
