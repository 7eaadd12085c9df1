#include "platform/window/Window.h"

#include <GL/glcorearb.h>
#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "SdlInputPump.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ob {

// Keeps the SDL and GL types out of the public header. The pointers start as null because open can
// give up halfway, and the destructor then frees only what was created.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlInputPump pump;
    PFNGLREADPIXELSPROC readPixels = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLPIXELSTOREIPROC pixelStore = nullptr;
    PFNGLREADBUFFERPROC readBuffer = nullptr;

    ~Impl() {
        // The context goes before the window it was created for.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
};

namespace {

// The context versions a window asks for: desktop GL 3.3 core, or OpenGL ES 3.0
// (what phones and browsers offer). Set before the window exists, so that SDL
// picks a GL library that can make the chosen kind (EGL where GLX cannot).
void requestContext(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
}

// Desktop GL first unless ES is forced; phones (and some drivers) only offer ES 3.0.
SDL_GLContext createContext(SDL_Window* window, bool forceGles, bool& gles) {
    gles = forceGles;
    if (SDL_GLContext c = SDL_GL_CreateContext(window)) return c;
    if (forceGles) return nullptr;
    requestContext(true);
    gles = true;
    return SDL_GL_CreateContext(window);
}

// True when the environment asks for ES (any value but empty or "0").
bool glesFromEnvironment() {
    const char* value = std::getenv(Window::kGlesEnvironment);
    return value && *value && std::string_view(value) != "0";
}

// The driver's own name for the context, e.g. "OpenGL ES 3.2 Mesa 22.3.6".
std::string contextVersion() {
    auto getString = reinterpret_cast<PFNGLGETSTRINGPROC>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* version = getString ? getString(GL_VERSION) : nullptr;
    return version ? reinterpret_cast<const char*>(version) : "unknown version";
}

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here and not in the header, because deleting the unique_ptr needs the complete Impl
// type.
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const Settings& settings, std::string& error) {
    // The mouse is our finger -1 and touches are fingers 0..n: SDL must not
    // fake one from the other, or every tap would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    const bool forceGles = settings.gles || glesFromEnvironment();
    requestContext(forceGles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    bool gles = false;
    impl->context = createContext(impl->window, forceGles, gles);
    if (!impl->context) {
        error = std::string(forceGles ? "no OpenGL ES 3.0 context: "
                                      : "no OpenGL 3.3 or ES 3.0 context: ") +
                SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    impl->readPixels = reinterpret_cast<PFNGLREADPIXELSPROC>(glProcAddress("glReadPixels"));
    impl->bindFramebuffer =
        reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(glProcAddress("glBindFramebuffer"));
    impl->pixelStore = reinterpret_cast<PFNGLPIXELSTOREIPROC>(glProcAddress("glPixelStorei"));
    impl->readBuffer = reinterpret_cast<PFNGLREADBUFFERPROC>(glProcAddress("glReadBuffer"));

    std::unique_ptr<Window> w(new Window(std::move(impl)));
    w->gles_ = gles;
    w->fullscreen_ = settings.fullscreen;
    w->setVsync(settings.vsync);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) w->impl_->pump.openController(i);
    // A phone's own gyroscope; a desktop has none, and a failure only costs gyro aim.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
        w->impl_->pump.openGyroSensors();
    else
        log::info("Window", std::string("no sensors: ") + SDL_GetError());
    log::info("Window",
              std::string("opened ") + std::to_string(settings.width) + "x" +
                  std::to_string(settings.height) + " on " + SDL_GetCurrentVideoDriver() +
                  (gles ? " with an OpenGL ES 3.0 context" : " with an OpenGL 3.3 core context") +
                  (forceGles ? " (forced)" : "") + ": " + contextVersion());
    return w;
}

void* Window::glProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::pumpEvents(Engine& engine, Input& input) {
    // The size is queried on each pump, so pointer positions follow a resize or a move to
    // fullscreen.
    impl_->pump.pump(engine, input, drawableSize(), impl_->window);
}

void Window::rumble(int milliseconds) {
    impl_->pump.rumble(milliseconds);
}

void Window::swap() {
    SDL_GL_SwapWindow(impl_->window);
}

bool Window::readPixels(Image& out) const {
    // Fails before `out` is touched when the needed GL functions were not found.
    if (!impl_->readPixels || !impl_->bindFramebuffer) return false;
    Vec2 size = drawableSize();
    out.width = static_cast<int>(size.x);
    out.height = static_cast<int>(size.y);
    out.channels = 4;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    // Framebuffer 0 stays bound afterwards, so code that draws elsewhere has to bind its own
    // target again.
    impl_->bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (impl_->readBuffer) impl_->readBuffer(GL_BACK);
    // Packs the rows without gaps, whatever alignment was set before. With an alignment of 8, a
    // row 3 pixels wide would take 16 bytes instead of 12 and overrun the buffer.
    impl_->pixelStore(GL_PACK_ALIGNMENT, 1);
    impl_->readPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    ++out.version;
    // A drawable of zero size counts as a failed read, although `out` has by then been overwritten
    // with an empty image.
    return out.width > 0 && out.height > 0;
}

void Window::setFullscreen(bool on) {
    // The flag changes only when SDL accepts the switch, so fullscreen() keeps reporting the last
    // mode that took effect.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
}

void Window::setVsync(bool on) {
    // Adaptive vsync first (tears instead of stalling on a late frame), then plain.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached with `on` set only when the driver refuses the adaptive interval of -1. Turning
    // vsync off comes straight here.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace ob
