#pragma once
// Turns SDL events into ob::Input state: keys by lower-case SDL name, game
// controller buttons and axes by SDL's names, the mouse as finger -1 and touch
// fingers as small ids from 0, all in window pixels with the origin bottom left;
// the gyroscope of a controller or of the device itself as Input::gyro.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ob {

class Engine;
class Input;

class SdlInputPump {
  public:
    ~SdlInputPump();
    void pump(Engine& engine, Input& input, Vec2 drawable, SDL_Window* window);
    // Handles one event (public so tests can feed events without a device).
    void handle(const SDL_Event& e, Engine& engine, Input& input, Vec2 drawable,
                SDL_Window* window);
    // Opens a controller and switches its gyroscope on when it has one.
    void openController(int deviceIndex);
    // Opens the device's own gyroscopes (a phone's).
    void openGyroSensors();
    // Rumbles every open controller; pads without motors ignore it.
    void rumble(int milliseconds);

    // Lower-case SDL key name ("left shift", "space", "a").
    static std::string keyName(SDL_Keycode key);
    // Stick values below this fraction of full travel read as 0 (worn sticks drift).
    static constexpr float kStickDeadZone = 0.15f;

  private:
    int fingerIdFor(SDL_FingerID id);
    void releaseFinger(SDL_FingerID id);
    Vec2 mouseToPixels(int x, int y, Vec2 drawable, SDL_Window* window) const;

    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> our id (lowest free from 0)
    std::vector<SDL_GameController*> controllers_;
    std::vector<SDL_Sensor*> sensors_;
};

}  // namespace ob
