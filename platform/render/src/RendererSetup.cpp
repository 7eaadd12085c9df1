// Renderer setup: GL loading, shader programs, GPU copies of meshes and images,
// framebuffers, and the public face of the renderer.
#include <algorithm>
#include <chrono>

#include <initializer_list>

#include "RendererImpl.h"
#include "Shaders.h"
#include "platform/core/Log.h"
#include "platform/render/MeshPacking.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ToneCurve.h"

namespace ob {

namespace detail {

namespace {

// Returns 0 after logging when the stage does not compile, which Program::build() takes as
// failure. The header is passed as its own string ahead of the body because GLSL wants the version
// line before anything else and the bodies carry none.
GLuint compileStage(const gl::Api& gl, GLenum stage, const std::string& header, const char* body,
                    const char* name) {
    GLuint s = gl.CreateShader(stage);
    const char* parts[] = {header.c_str(), body};
    gl.ShaderSource(s, 2, parts, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        gl.GetShaderInfoLog(s, sizeof info, nullptr, info);
        log::error("Renderer", std::string(name) +
                                   (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                   " shader: " + info);
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Attribute locations count up from 0 in list order, so the list has to match the layout(location)
// lines of the vertex shader. For {3, 4, 3} the stride is 10 floats, 40 bytes, and the attributes
// start at bytes 0, 12 and 28. The new vertex array and buffer are left bound.
void createInterleavedBuffer(const gl::Api& gl, GLuint& vao, GLuint& vbo,
                             std::initializer_list<int> floatsPerAttribute) {
    gl.GenVertexArrays(1, &vao);
    gl.GenBuffers(1, &vbo);
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    int stride = 0;
    for (int n : floatsPerAttribute) stride += n;
    GLuint index = 0;
    int offset = 0;
    for (int n : floatsPerAttribute) {
        gl.EnableVertexAttribArray(index);
        // Records the buffer currently bound to GL_ARRAY_BUFFER in the vertex array, so both binds
        // above have to come first.
        gl.VertexAttribPointer(index, n, GL_FLOAT, GL_FALSE,
                               static_cast<GLsizei>(stride * sizeof(float)),
                               reinterpret_cast<void*>(offset * sizeof(float)));
        ++index;
        offset += n;
    }
}

// Keeps the address of `gl` for loc() and release(), so the Api must outlive the program. After a
// failed link id_ stays set, and release() still frees it.
bool Program::build(const gl::Api& gl, const std::string& header, const char* vs, const char* fs,
                    const char* name) {
    gl_ = &gl;
    // Both stages are compiled before either result is checked, so one run logs the errors of
    // both.
    GLuint v = compileStage(gl, GL_VERTEX_SHADER, header, vs, name);
    GLuint f = compileStage(gl, GL_FRAGMENT_SHADER, header, fs, name);
    if (!v || !f) return false;
    id_ = gl.CreateProgram();
    gl.AttachShader(id_, v);
    gl.AttachShader(id_, f);
    gl.LinkProgram(id_);
    // Only marks the shaders for deletion: they stay attached, and GL frees them together with the
    // program.
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        gl.GetProgramInfoLog(id_, sizeof info, nullptr, info);
        log::error("Renderer", std::string(name) + " program: " + info);
        return false;
    }
    return true;
}

// Asks the driver once per name and caches the answer. A uniform the linker dropped is cached as
// -1, which the glUniform calls silently ignore.
GLint Program::loc(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint l = gl_->GetUniformLocation(id_, uniform);
    locations_.emplace(uniform, l);
    return l;
}

void Program::release() {
    if (id_ && gl_) gl_->DeleteProgram(id_);
    // Zeroing the name makes a second release() do nothing.
    id_ = 0;
}

}  // namespace detail

using namespace detail;

// A failed init() does not throw: the object lives on with `ready` false, which Renderer::ready()
// hands to the caller.
Renderer::Impl::Impl(Engine& e, GlLoader l, bool es) : engine(e), loader(l), gles(es) {
    settings = &RenderSettings::of(engine);
    ready = init();
}

Renderer::Impl::~Impl() {
    // init() creates no GL object before loading succeeds, so without loaded functions there is
    // nothing to free and nothing to call.
    if (!gl.DeleteBuffers) return;
    for (auto& [_, m] : meshes) {
        gl.DeleteVertexArrays(1, &m.vao);
        gl.DeleteBuffers(1, &m.vbo);
        gl.DeleteBuffers(1, &m.ibo);
    }
    for (auto& [_, i] : images) gl.DeleteTextures(1, &i.texture.id);
    for (Target* t : {&scene, &dof[0], &dof[1], &shadow}) releaseTarget(*t);
    for (Target& t : bloom) releaseTarget(t);
    for (auto& [_, t] : cameraTargets) releaseTarget(t);
    for (Program* p : {&meshProgram, &shadowProgram, &effectProgram, &bloomPrefilter, &bloomDown,
                       &bloomUp, &dofPrefilter, &dofBlur, &composite, &overlayProgram})
        p->release();
    // Names still 0 because init() stopped early may stay in these lists: GL ignores 0 when
    // deleting.
    GLuint buffers[] = {instanceBuffer, effectVbo, overlayVbo};
    gl.DeleteBuffers(3, buffers);
    GLuint vaos[] = {emptyVao, effectVao, overlayVao};
    gl.DeleteVertexArrays(3, vaos);
    GLuint textures[] = {whiteTexture, lut, surfaceNoise};
    gl.DeleteTextures(3, textures);
    if (fragmentQuery) gl.DeleteQueries(1, &fragmentQuery);
}

// Order matters: functions first, then the header each program is built with, then the shared
// buffers and textures. On an early false, what was already created is left for the destructor.
bool Renderer::Impl::init() {
    const char* missing = nullptr;
    // A null loader skips gl.load(), leaving `missing` null, and the message then names the loader
    // itself.
    if (!loader || !gl.load(loader, missing)) {
        log::error("Renderer",
                   std::string("cannot load GL: missing ") + (missing ? missing : "loader"));
        return false;
    }
    // ES fragment shaders have no default float precision, so the header sets one. The tone
    // functions follow the version line, and filmicTone(), which several shader bodies call
    // without defining, has to come from there.
    header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                  : "#version 330 core\n";
    header += tone::glsl();
    // The chain stops at the first program that fails, so the log shows errors for that one only.
    bool ok =
        meshProgram.build(gl, header, shaders::kMeshVertex, shaders::kMeshFragment, "mesh") &&
        shadowProgram.build(gl, header, shaders::kShadowVertex, shaders::kShadowFragment,
                            "shadow") &&
        effectProgram.build(gl, header, shaders::kEffectVertex, shaders::kEffectFragment,
                            "effect") &&
        bloomPrefilter.build(gl, header, shaders::kFullscreenVertex, shaders::kBloomPrefilter,
                             "bloom prefilter") &&
        bloomDown.build(gl, header, shaders::kFullscreenVertex, shaders::kBloomDown,
                        "bloom down") &&
        bloomUp.build(gl, header, shaders::kFullscreenVertex, shaders::kBloomUp, "bloom up") &&
        dofPrefilter.build(gl, header, shaders::kFullscreenVertex, shaders::kDofPrefilter,
                           "depth of field prefilter") &&
        dofBlur.build(gl, header, shaders::kFullscreenVertex, shaders::kDofBlur,
                      "depth of field blur") &&
        composite.build(gl, header, shaders::kFullscreenVertex, shaders::kComposite, "composite") &&
        overlayProgram.build(gl, header, shaders::kOverlayVertex, shaders::kOverlayFragment,
                             "overlay");
    if (!ok) return false;

    // Gets no attributes here. A core profile wants a vertex array bound even for draws that read
    // none, and kFullscreenVertex works from gl_VertexID alone.
    gl.GenVertexArrays(1, &emptyVao);
    gl.GenBuffers(1, &instanceBuffer);

    // Particles and lines: position 3, colour 4, uv + shape 3.
    createInterleavedBuffer(gl, effectVao, effectVbo, {3, 4, 3});
    // The 2D overlay: position 2, uv 2, colour 4.
    createInterleavedBuffer(gl, overlayVao, overlayVbo, {2, 2, 4});
    gl.BindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &whiteTexture);
    gl.BindTexture(GL_TEXTURE_2D, whiteTexture);
    // 255 samples as 1.0, so multiplying by this texture changes nothing. textureFor() falls back
    // to it for null or undrawable images.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with this single level the texture would count
    // as incomplete and not sample as white.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    createSurfaceNoise();
    floatTargets = canRenderHalfFloat();
    log::info("Renderer", std::string("GL ") +
                              reinterpret_cast<const char*>(gl.GetString(GL_VERSION)) + " on " +
                              reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)));
    return true;
}

namespace {

// Smooth value noise on a grid of `cells` per side that wraps at the edges.
float tilingNoise(int x, int y, int size, int cells, std::uint32_t seed) {
    // The modulo makes index `cells` hash like index 0, which closes the seam. The products are
    // signed ints: 29 * 73856093 still fits and 30 * 73856093 does not, so `cells` must not exceed
    // 30.
    auto lattice = [&](int i, int j) {
        std::uint32_t h = static_cast<std::uint32_t>((i % cells) * 73856093) ^
                          static_cast<std::uint32_t>((j % cells) * 19349663) ^ seed;
        h = (h ^ (h >> 13)) * 0x5bd1e995u;
        // The mask keeps 16 bits, so the result covers 0 to 1 with both ends included.
        return static_cast<float>((h ^ (h >> 15)) & 0xFFFF) / 65535.0f;
    };
    // With size 64 and 4 cells, x = 63 gives 3.9375: between lattice points 3 and 4, and 4 wraps
    // to 0.
    const float fx = static_cast<float>(x) * cells / size,
                fy = static_cast<float>(y) * cells / size;
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // Smoothstep is flat at both ends, so the slope has no visible crease where two cells meet.
    const float tx = glm::smoothstep(0.0f, 1.0f, fx - ix),
                ty = glm::smoothstep(0.0f, 1.0f, fy - iy);
    const float top = glm::mix(lattice(ix, iy), lattice(ix + 1, iy), tx);
    const float bottom = glm::mix(lattice(ix, iy + 1), lattice(ix + 1, iy + 1), tx);
    return glm::mix(top, bottom, ty);
}

}  // namespace

// Red holds broad noise, 4 cells of 16 pixels, and green fine noise, 16 cells of 4 pixels. The
// mesh shader spreads one tile over 14 m, so a cell measures 3.5 m in red and 0.875 m in green.
void Renderer::Impl::createSurfaceNoise() {
    constexpr int kSize = 64;
    // Blue and alpha keep this 255; the loop writes only red and green.
    std::vector<std::uint8_t> px(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kSize + x) * 4];
            p[0] = static_cast<std::uint8_t>(255 * tilingNoise(x, y, kSize, 4, 0x9e3779b9u));
            p[1] = static_cast<std::uint8_t>(255 * tilingNoise(x, y, kSize, 16, 0x85ebca6bu));
        }
    gl.GenTextures(1, &surfaceNoise);
    gl.BindTexture(GL_TEXTURE_2D, surfaceNoise);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  px.data());
    // Mipmapped, so far walls fade to their mean instead of glittering.
    gl.GenerateMipmap(GL_TEXTURE_2D);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating shows no seam because tilingNoise() wraps at the same edges.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Half-float targets keep bright emission above 1 for bloom. Desktop GL 3.3 has
// them; ES 3.0 only with an extension many phones lack, so there they are used
// only where listed, and everything else draws into 8-bit targets (bloom then
// starts from colours clamped at 1 but still shows).
bool Renderer::Impl::canRenderHalfFloat() {
    if (gles && !gl.hasExtension("GL_EXT_color_buffer_float") &&
        !gl.hasExtension("GL_EXT_color_buffer_half_float")) {
        log::info("Renderer", kNoFloatTargets);
        return false;
    }
    // Being listed is not taken as proof: a small target is really built, and ensureTarget()
    // leaves fbo at 0 when the driver calls it incomplete.
    Target probe;
    ensureTarget(probe, 4, 4, GL_RGBA16F, 0);
    const bool ok = probe.fbo != 0;
    releaseTarget(probe);
    if (!ok) log::info("Renderer", kNoFloatTargets);
    return ok;
}

// Returns the GPU copy, uploading it when the mesh is new or its version has changed; null when
// there is nothing to draw. Whoever edits a mesh in place has to change its version, or the old
// copy keeps being drawn.
GpuMesh* Renderer::Impl::meshFor(const SharedMesh& mesh) {
    if (!mesh || mesh->empty()) return nullptr;
    // Creates the entry on first sight. Its owner is then still unset and counts as expired, so a
    // new entry starts out stale.
    GpuMesh& g = meshes[mesh.get()];
    // A live owner at this address is this very mesh, so no lock (two atomic
    // updates per renderer per frame) is needed to tell a reused address.
    bool stale = g.owner.expired() || g.version != mesh->version;
    if (g.vao && !stale) return &g;
    // A changed mesh keeps its GL names; BufferData below replaces the contents.
    if (!g.vao) {
        gl.GenVertexArrays(1, &g.vao);
        gl.GenBuffers(1, &g.vbo);
        gl.GenBuffers(1, &g.ibo);
    }
    g.owner = mesh;
    // Recorded with the upload, so the warning below appears once per version and not in each
    // frame.
    g.version = mesh->version;
    const PackedMesh packed = packMesh(*mesh);
    if (packed.droppedTriangles > 0 || mesh->indices.size() % 3)
        log::warning("Renderer",
                     "mesh \"" + mesh->name + "\" has indices out of range; dropped them");
    // Counted from the packed list, which can be shorter than the mesh's own once bad triangles
    // are dropped.
    g.indexCount = static_cast<GLsizei>(packed.indices.size());
    const std::vector<float>& v = packed.vertices;
    const std::vector<std::uint32_t>& idx = packed.indices;

    gl.BindVertexArray(g.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                  GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so this has to happen while g.vao is
    // bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(),
                  GL_STATIC_DRAW);
    // Position 3, colour 4 and uv 2 floats start at bytes 0, 12 and 28, matching locations 0 to 2
    // of kMeshVertex. A change to the packing must be repeated here and in the shader.
    const GLsizei stride = PackedMesh::kFloatsPerVertex * sizeof(float);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(3 * sizeof(float)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(7 * sizeof(float)));
    // Locations from 3 on are the per-instance inputs of kMeshVertex. Divisor 1 moves them on once
    // per instance instead of once per vertex. No pointers are set for them here.
    for (GLuint a = 3; a < 3 + kInstanceVec4s; ++a) {
        gl.EnableVertexAttribArray(a);
        gl.VertexAttribDivisor(a, 1);
    }
    gl.BindVertexArray(0);
    return &g;
}

// Gives a drawable texture for whatever comes in, with white for null or malformed images. An
// upload binds the texture on whichever unit is active, replacing what was bound there.
GLuint Renderer::Impl::textureFor(const SharedImage& image) {
    if (!image) return whiteTexture;
    GpuImage& g = images[image.get()];
    bool stale = g.owner.expired() || g.version != image->version;  // as in meshFor
    // An up-to-date entry without a texture is an image rejected earlier: it stays white, without
    // a new warning, until its version changes.
    if (!stale) return g.texture.id ? g.texture.id : whiteTexture;
    const Image& im = *image;
    // The size is multiplied as size_t so large dimensions do not overflow int. Surplus pixel
    // bytes are accepted and ignored.
    bool valid = im.width > 0 && im.height > 0 && (im.channels == 1 || im.channels == 4) &&
                 im.pixels.size() >= static_cast<std::size_t>(im.width) * im.height * im.channels;
    // Stored before the validity test, so that a bad image is remembered too.
    g.owner = image;
    g.version = im.version;
    if (!valid) {
        log::warning("Renderer", "image " + std::to_string(im.width) + "x" +
                                     std::to_string(im.height) + " with " +
                                     std::to_string(im.channels) +
                                     " channels is not drawable; showing white");
        // The image may have been valid in an earlier version; its old picture must not stay
        // behind.
        if (g.texture.id) gl.DeleteTextures(1, &g.texture.id);
        g.texture = {};
        return whiteTexture;
    }
    if (!g.texture.id) gl.GenTextures(1, &g.texture.id);
    gl.BindTexture(GL_TEXTURE_2D, g.texture.id);
    // Rows are tightly packed. Under GL's default alignment of 4, a one-channel image 5 pixels
    // wide would be read as 8 bytes per row and come out skewed.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (im.channels == 1) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, im.width, im.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                      im.pixels.data());
        // Alpha-only images (font atlases) read as white with that alpha.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        // A stored byte of 128 thus samples as (1, 1, 1, 0.5): multiplying by it leaves the colour
        // alone and halves the alpha.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, im.width, im.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      im.pixels.data());
    }
    // Only level 0 is uploaded, so a mipmapping filter would make the texture incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.texture.width = im.width;
    g.texture.height = im.height;
    return g.texture.id;
}

// Counts its own calls: at one call per frame and 60 frames a second, a sweep comes every 5
// seconds.
void Renderer::Impl::collectGarbage() {
    // Every few seconds, free GPU copies of meshes and images nobody holds any more.
    if (++frames % 300 != 0) return;
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            // Instance slots belong to the mesh entry, so they are cleared and put back on the
            // free list before the entry goes.
            for (const auto& entry : it->second.slots) {
                slotInstances[entry.second] = {};
                freeSlots.push_back(entry.second);
            }
            gl.DeleteVertexArrays(1, &it->second.vao);
            gl.DeleteBuffers(1, &it->second.vbo);
            gl.DeleteBuffers(1, &it->second.ibo);
            // The GL names live in the entry, so they are deleted first; erase() then gives the
            // next valid position.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = images.begin(); it != images.end();) {
        if (it->second.owner.expired()) {
            gl.DeleteTextures(1, &it->second.texture.id);
            it = images.erase(it);
        } else {
            ++it;
        }
    }
}

// Makes `t` match the given size and formats, doing nothing when it already does. A format of 0
// leaves that attachment out. Failure shows as t.fbo == 0. A rebuild ends with framebuffer 0 bound
// while the early return leaves the binding alone, so callers should bind their target afterwards.
void Renderer::Impl::ensureTarget(Target& t, int w, int h, GLenum colorFormat, GLenum depthFormat) {
    // Sizes halved down to 0 or taken from an empty window still give a valid texture.
    w = std::max(1, w);
    h = std::max(1, h);
    if (t.fbo && t.color.width == w && t.color.height == h && t.colorFormat == colorFormat &&
        t.depthFormat == depthFormat)
        return;
    releaseTarget(t);
    gl.GenFramebuffers(1, &t.fbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    t.colorFormat = colorFormat;
    t.depthFormat = depthFormat;
    // Both sizes are set even when one attachment is absent: the check above compares the colour
    // size for depth-only targets too.
    t.color.width = t.depth.width = w;
    t.color.height = t.depth.height = h;
    if (colorFormat) {
        gl.GenTextures(1, &t.color.id);
        gl.BindTexture(GL_TEXTURE_2D, t.color.id);
        // The pixel type has to suit the internal format even with no data passed: ES rejects
        // GL_HALF_FLOAT with an 8-bit format.
        bool half = colorFormat == GL_RGBA16F;
        gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(colorFormat), w, h, 0, GL_RGBA,
                      half ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color.id, 0);
        GLenum draw = GL_COLOR_ATTACHMENT0;
        gl.DrawBuffers(1, &draw);
    } else {
        // Without a colour texture, drawing and reading colour must both be switched off, or
        // desktop GL 3.3 reports the framebuffer as incomplete.
        GLenum none = GL_NONE;
        gl.DrawBuffers(1, &none);
        gl.ReadBuffer(GL_NONE);
    }
    if (depthFormat) {
        gl.GenTextures(1, &t.depth.id);
        gl.BindTexture(GL_TEXTURE_2D, t.depth.id);
        const GLenum type = depthFormat == kShadowDepth ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(depthFormat), w, h, 0,
                      GL_DEPTH_COMPONENT, type, nullptr);
        // ES 3.0 does not filter depth textures that are sampled without comparison; a linear
        // filter would make them incomplete.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth.id, 0);
    }
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Resets fbo to 0, the sign of failure canRenderHalfFloat() and readRenderTarget() look
        // for.
        releaseTarget(t);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::releaseTarget(Target& t) {
    if (t.fbo) gl.DeleteFramebuffers(1, &t.fbo);
    if (t.color.id) gl.DeleteTextures(1, &t.color.id);
    if (t.depth.id) gl.DeleteTextures(1, &t.depth.id);
    // Clears sizes and formats as well, so the next ensureTarget() builds anew and a second
    // release does nothing.
    t = {};
}

// The size is passed separately because a Target with fbo 0 selects the default framebuffer and
// holds no size of its own.
void Renderer::Impl::bindTarget(const Target& t, int w, int h) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl.Viewport(0, 0, w, h);
}

// Leaves `unit` active, so a later upload in textureFor() lands on it.
void Renderer::Impl::bindTexture(int unit, GLuint id) {
    gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    gl.BindTexture(GL_TEXTURE_2D, id);
}

// The shadow flag wins over the scene flag. A draw with neither adds only to the total.
void Renderer::Impl::countDraw(bool sceneDraw, std::size_t triangles, bool shadowDraw) {
    ++stats.drawCalls;
    if (shadowDraw) {
        ++stats.shadowDrawCalls;
        stats.shadowTriangles += triangles;
    } else if (sceneDraw) {
        ++stats.sceneDrawCalls;
        stats.triangles += triangles;
    }
}

// Passes must not nest: there is one name, one start time and one query, and GL allows one running
// sample query per target.
void Renderer::Impl::beginPass(std::string_view name) {
    if (!measurePasses) return;
    gl.Finish();  // what came before is not this pass's cost
    passName = name;
    passStarted = std::chrono::steady_clock::now();
    if (fragmentQuery) gl.BeginQuery(GL_SAMPLES_PASSED, fragmentQuery);
}

// Does nothing unless a pass is open; an empty passName marks that none is.
void Renderer::Impl::endPass() {
    if (!measurePasses || passName.empty()) return;
    if (fragmentQuery) gl.EndQuery(GL_SAMPLES_PASSED);
    // Waits for the GPU before the clock is read, so the time covers the drawing and not just the
    // queueing of commands.
    gl.Finish();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - passStarted)
            .count();
    // Stays 0 on ES, where no query is ever created.
    GLuint fragments = 0;
    if (fragmentQuery) gl.GetQueryObjectuiv(fragmentQuery, GL_QUERY_RESULT, &fragments);
    // Several cameras add to one entry per pass name.
    auto it = std::find_if(stats.passes.begin(), stats.passes.end(),
                           [&](const Stats::Pass& p) { return p.name == passName; });
    // New entries go to the end, so passes are listed in the order they first ran.
    if (it == stats.passes.end()) it = stats.passes.insert(stats.passes.end(), {passName, 0, 0});
    it->fragments += fragments;
    it->ms += ms;
    passName = {};
}

// ---- public face ------------------------------------------------------------------

Renderer::Renderer(Engine& engine, GlLoader loader, bool gles)
    : impl_(std::make_unique<Impl>(engine, loader, gles)) {}
// Defaulted here, where Impl is a complete type, as unique_ptr needs in order to delete it.
Renderer::~Renderer() = default;

bool Renderer::ready() const {
    return impl_->ready;
}

// Stores the bare pointer: the list must stay alive until removeOverlay(). A list added twice is
// stored twice, and one removal takes out both.
void Renderer::addOverlay(const DrawList2D* list) {
    if (list) impl_->overlays.push_back(list);
}

void Renderer::removeOverlay(const DrawList2D* list) {
    std::erase(impl_->overlays, list);
}

const Renderer::Stats& Renderer::stats() const {
    return impl_->stats;
}

// Stays off while the renderer is not ready. The query is created once and kept when measuring is
// switched off; the destructor frees it.
void Renderer::setMeasurePasses(bool on) {
    Impl& r = *impl_;
    r.measurePasses = on && r.ready;
    // Sample counts are desktop GL's; ES 3.0 queries only answer whether any passed.
    if (r.measurePasses && !r.gles && !r.fragmentQuery) r.gl.GenQueries(1, &r.fragmentQuery);
}

// Returns false and leaves `out` untouched when no camera target of that name exists. Reading
// waits for the GPU to finish drawing, and rows arrive bottom first, as GL stores them.
bool Renderer::readRenderTarget(std::string_view name, Image& out) const {
    auto it = impl_->cameraTargets.find(name);
    if (it == impl_->cameraTargets.end() || !it->second.fbo) return false;
    const Target& t = it->second;
    out.width = t.color.width;
    out.height = t.color.height;
    out.channels = 4;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    impl_->gl.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    impl_->gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    impl_->gl.ReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    impl_->gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Tells textureFor() that its copy of this image is out of date.
    ++out.version;
    return true;
}

}  // namespace ob
