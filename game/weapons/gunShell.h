#pragma once
// An ejected cartridge case: it leaves the port, tumbles out to the right and
// down, rests on the ground below, clinks once as it lands, then goes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace ob {
class AudioSource;
}

namespace ob::game {

class gunShell : public Component {
  public:
    Ref<AudioSource> thisaud;  // the case's own source, taken at creation
    // The throw, in the ejection port's own space at creation (m/s; x to the gun's
    // right), and the tumble (degrees per second about the case's own axes).
    Vec3 ejectVelocity{0};
    Vec3 tumble{0};

    void awake() override;
    void start() override;
    void update() override;

  private:
    Sequence land();
    Vec3 velocity_{0};       // world, m/s
    float groundY_ = -1e9f;  // world height it comes to rest at, metres
    bool resting_ = false;
};

inline constexpr float kShellLandDelay = 0.8f;    // seconds from ejection to the clink
inline constexpr float kShellRemoveDelay = 1.5f;  // seconds from the clink to removal

}  // namespace ob::game
