#pragma once
// The boot scene's title: the game's name in neon tubes on the brick wall. The
// boot controller flickers the tubes' core material between white and black
// emission; this colours the glow round the tubes to follow it, so the sign lights
// in its own colour with the core and dies with it when the shot puts it out.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MeshData.h"
#include "platform/render/Material.h"

namespace ob::game {

class NeonSign : public Component {
  public:
    SharedMaterial core;  // the tubes, flickered by the boot controller
    SharedMaterial glow;  // the halo round them, additive
    Vec3 colour{1, 0.1f, 0.25f};
    float glowGain = 1.6f;  // the halo's emission at a fully lit core

    void lateUpdate() override;
};

// The tubes of `word` (the capitals of the title, A B E K O R T U, and spaces;
// other characters are left out with a log line) `letterHeight` metres tall, centred on the origin
// in the XY plane and reading along +X, each stroke a tube of `radius` metres.
MeshData neonLetters(std::string_view word, float letterHeight, float radius);

}  // namespace ob::game
