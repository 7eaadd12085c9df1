#pragma once
// An ejected cartridge case: it clinks once as it lands, then goes.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace ob {
class AudioSource;
}

namespace ob::game {

class gunShell : public Component {
  public:
    Ref<AudioSource> thisaud;  // the case's own source, taken at creation

    void awake() override;

  private:
    Sequence land();
};

inline constexpr float kShellLandDelay = 0.8f;    // seconds from ejection to the clink
inline constexpr float kShellRemoveDelay = 1.5f;  // seconds from the clink to removal

}  // namespace ob::game
