/*
 * Translates SDL events into calls on the engine and its input, and owns the controller and sensor
 * handles it opens. pump empties the event queue, and handle deals with one event at a time.
 * Pointer positions are passed on in framebuffer pixels counted from the bottom left, so SDL's y
 * is flipped. The mouse is pointer -1 and fingers count from 0, so the two cannot clash.
 * Controllers come and go with device events, while gyroscopes in the device itself need a call to
 * openGyroSensors.
 */
#include "SdlInputPump.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace ob {

namespace {

// A device sensor reports in the device's own portrait frame (+x right, +y to the
// top edge, +z out of the screen); the game is played in landscape, so its axes
// turn with the screen into Input::gyro's frame.
Vec3 screenRate(const float data[3], SDL_DisplayOrientation orientation) {
    // Each case is a turn about the screen's normal, so z never changes. In landscape the device's
    // +x points up, so a rate of (1, 0, 0) becomes (0, 1, 0). Portrait and unknown orientations
    // pass through as they are.
    switch (orientation) {
        case SDL_ORIENTATION_LANDSCAPE:  // the device's right side up
            return {-data[1], data[0], data[2]};
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:  // its left side up
            return {data[1], -data[0], data[2]};
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return {-data[0], -data[1], data[2]};
        default:
            return {data[0], data[1], data[2]};
    }
}

}  // namespace

// The handles belong to SDL, so the pump has to be destroyed before SDL's subsystems shut down.
SdlInputPump::~SdlInputPump() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    for (SDL_Sensor* s : sensors_) SDL_SensorClose(s);
}

// SDL sends sensor events only for opened sensors, so the handles are kept open. One that fails to
// open is skipped.
void SdlInputPump::openGyroSensors() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
        if (SDL_Sensor* s = SDL_SensorOpen(i)) {
            sensors_.push_back(s);
            log::info("Window", std::string("gyroscope: ") + SDL_SensorGetName(s));
        }
    }
}

std::string SdlInputPump::keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // Names become lower case, so "Left Shift" is reported as "left shift". The cast matters
    // because tolower is undefined for negative values, which the bytes of a non-ASCII name can
    // be.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
}

void SdlInputPump::openController(int deviceIndex) {
    // A joystick for which SDL has no controller mapping is ignored.
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.push_back(c);
        log::info("Window", std::string("game controller: ") + SDL_GameControllerName(c));
        // SDL leaves a controller's sensors off until asked, and without this no gyro events would
        // arrive from it.
        if (SDL_GameControllerHasSensor(c, SDL_SENSOR_GYRO))
            SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_GYRO, SDL_TRUE);
    }
}

void SdlInputPump::rumble(int milliseconds) {
    // Low and high frequency motors at half and three-quarter strength: a firm
    // knock rather than a buzz.
    constexpr Uint16 kLow = 0x8000, kHigh = 0xC000;
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerRumble(c, kLow, kHigh, static_cast<Uint32>(milliseconds));
}

// Gives each touching finger the smallest number not in use and keeps it until release. With
// fingers 0 and 1 down, lifting 0 means the next new finger is 0 again.
int SdlInputPump::fingerIdFor(SDL_FingerID id) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    int free = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [free](const auto& f) { return f.second == free; }))
        ++free;
    fingers_[id] = free;
    return free;
}

void SdlInputPump::releaseFinger(SDL_FingerID id) {
    fingers_.erase(id);
}

// Scales to the framebuffer and flips y. With a window of 800 by 600 and a drawable of 1600 by
// 1200, (100, 50) becomes (200, 1100). Without a window size the scale stays 1.
Vec2 SdlInputPump::mouseToPixels(int x, int y, Vec2 drawable, SDL_Window* window) const {
    // Mouse events come in window points; on high-DPI screens the framebuffer is larger.
    int ww = 0, wh = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    float sx = ww > 0 ? drawable.x / ww : 1.0f;
    float sy = wh > 0 ? drawable.y / wh : 1.0f;
    return {x * sx, drawable.y - y * sy};
}

void SdlInputPump::pump(Engine& engine, Input& input, Vec2 drawable, SDL_Window* window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, engine, input, drawable, window);
}

void SdlInputPump::handle(const SDL_Event& e, Engine& engine, Input& input, Vec2 drawable,
                          SDL_Window* window) {
    switch (e.type) {
        case SDL_QUIT:
            engine.requestQuit();
            break;
        case SDL_WINDOWEVENT:
            // This event follows a size change made by the user or by the program;
            // SDL_WINDOWEVENT_RESIZED would miss the program's own.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = 0, h = 0;
                if (window) SDL_GL_GetDrawableSize(window, &w, &h);
                // The event carries the window size, which can be smaller than the framebuffer, so
                // it serves only when the drawable size is unavailable.
                if (w <= 0 || h <= 0) w = e.window.data1, h = e.window.data2;
                engine.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                engine.requestQuit();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Drops the system's key repeat, so a held key counts as one press.
            if (e.key.repeat) break;
            input.setKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches; without this test one finger would act
            // as two pointers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Vec2 p = mouseToPixels(e.button.x, e.button.y, drawable, window);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.pointerDown(-1, p);
            else
                input.pointerUp(-1, p);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Moves are passed on whether or not a button is down.
            input.pointerMove(-1, mouseToPixels(e.motion.x, e.motion.y, drawable, window));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch coordinates are 0..1 from the top left of the window.
            Vec2 p{e.tfinger.x * drawable.x, (1.0f - e.tfinger.y) * drawable.y};
            int id = fingerIdFor(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                input.pointerDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input.pointerMove(id, p);
            } else {
                input.pointerUp(id, p);
                // Must come after pointerUp, so that the release carries the same id as the press
                // and the moves.
                releaseFinger(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but in the removal event it is an instance id, which
            // is why the removal compares ids from the open handles.
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* c) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which)
                    return false;
                // Close the handle before its pointer leaves the list, since nothing else here
                // keeps it.
                SDL_GameControllerClose(c);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL gives no name for a button it does not know, and such an event is dropped.
            if (const char* name = SDL_GameControllerGetStringForButton(
                    SDL_GameControllerButton(e.cbutton.button)))
                input.setPadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            auto axis = SDL_GameControllerAxis(e.caxis.axis);
            const char* name = SDL_GameControllerGetStringForAxis(axis);
            if (!name) break;
            // The raw range is -32768 to 32767, so the lowest value would come out just below -1
            // without the clamp.
            float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
            bool trigger =
                axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            // Sticks rarely rest at exactly zero, so small readings count as centred. Triggers are
            // exempt and keep their light pulls. Values past the dead zone are not rescaled.
            if (!trigger && std::fabs(v) < kStickDeadZone) v = 0;
            // SDL's sticks read +1 downward; the game's "Vertical" reads up as +1.
            if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
            input.setPadAxis(name, v);
            break;
        }
        case SDL_CONTROLLERSENSORUPDATE:
            // A controller's frame is already the screen's: held in front of the
            // player, +x right, +y up, +z toward the player.
            if (e.csensor.sensor == SDL_SENSOR_GYRO)
                input.setGyro({e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]});
            break;
        case SDL_SENSORUPDATE: {
            SDL_Sensor* s = SDL_SensorFromInstanceID(e.sensor.which);
            // The orientation is read for each sample, so turning the device takes effect at once.
            // The type test keeps readings from other kinds of sensor out of the gyro.
            if (s && SDL_SensorGetType(s) == SDL_SENSOR_GYRO)
                input.setGyro(screenRate(e.sensor.data, SDL_GetDisplayOrientation(0)));
            break;
        }
        default:
            break;
    }
}

}  // namespace ob
