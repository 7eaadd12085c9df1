#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core or ES 3.0 context.
//
// One window per process. Opening it initialises SDL's video and game-controller
// subsystems; closing it (the destructor) shuts them down. The context is current
// on the calling thread for the window's whole life.
#include <memory>
#include <string>

#include "platform/core/DrawList2D.h"
#include "platform/core/Math.h"

namespace ob {

class Engine;
class Input;

class Window {
  public:
    struct Settings {
        std::string title;
        int width = 1280;  // window pixels; landscape phone aspect by default
        int height = 720;
        bool fullscreen = false;  // desktop fullscreen at the display's resolution
        bool resizable = true;
        bool vsync = true;
        bool hidden = false;  // tests render without showing anything
        // Ask for OpenGL ES 3.0 (the phones' API) even where desktop GL exists;
        // the environment variable kGlesEnvironment does the same.
        bool gles = false;
    };

    // Set to anything but "" or "0", every window asks for OpenGL ES 3.0.
    static constexpr const char* kGlesEnvironment = "OUTBREAK_GLES";

    // Opens the window and its GL context: desktop GL 3.3 core, falling back to
    // ES 3.0; only ES 3.0 when forced. On failure returns nullptr and sets
    // `error` to one line (no display, no GL 3.3, no ES 3.0 when forced).
    static std::unique_ptr<Window> open(const Settings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // GL entry points for the renderer (SDL_GL_GetProcAddress).
    static void* glProcAddress(const char* name);

    // Framebuffer size in pixels (can differ from the window size on high-DPI screens).
    Vec2 drawableSize() const;
    // True when the context is OpenGL ES (phones); false on desktop GL.
    bool isGles() const { return gles_; }

    // Reads all pending events: keys, mouse, touch and game controllers go to
    // `input`; closing the window asks `engine` to quit; a resize updates the
    // engine's screen size.
    void pumpEvents(Engine& engine, Input& input);
    // Rumbles every connected game controller for `milliseconds` (the desktop
    // stand-in for a phone's vibration motor). Nothing happens without a pad.
    void rumble(int milliseconds);

    // Shows the frame drawn into the default framebuffer.
    void swap();
    // Copies the default framebuffer (what the next swap shows) into `out` as
    // RGBA, rows bottom to top. False when the read fails.
    bool readPixels(Image& out) const;

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void setVsync(bool on);

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    bool gles_ = false;
    bool fullscreen_ = false;
};

// Writes an RGBA image (rows bottom to top) as a PNG. False with a log line on failure.
bool writePng(const std::string& path, const Image& image);

}  // namespace ob
