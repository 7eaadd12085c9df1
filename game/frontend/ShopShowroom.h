#pragma once
// The shop's 3D side: a dark showroom with a lit plinth, the turntable that
// carries the nine guns' models, and the currency items' display pieces (coin
// stacks, cut diamonds, the ad-free badge).
#include <vector>

#include "game/frontend/ShopController.h"
#include "platform/core/Scene.h"

namespace ob::game {

struct ShopShowroom {
    Ref<GameObject> turntable;              // the shop's `weaponholder`
    std::vector<attachments> guns;          // shop order
    std::vector<Ref<GameObject>> displays;  // by item number: 0-5, 6 the guns, 15 ad removal

    // Builds the room, its camera and lights into `scene`.
    static ShopShowroom build(Scene& scene);
};

}  // namespace ob::game
