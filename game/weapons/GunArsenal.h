#pragma once
// The arsenal as the shop shows it: each gun's numbers on the shop's 0 to 10
// bars, read from the same table the guns are built from, and a showroom copy
// of its first-person model with every attachment it can take.
#include <array>
#include <cstddef>

#include "platform/core/GameObject.h"

namespace ob::game {

// A gun's base values on the shop's stat bars, 0 to 10 (10 fills a bar). Kept
// short of full where an attachment adds to them, so a bonus always shows.
struct gunstats {
    int Damage = 0;
    int firerate = 0;
    int accuracy = 0;
    int recoil = 0;
};

// Attachment order, as the shop's lists and the saved records use it.
enum class Attachment { holo, lazer, silencer, x4, fgrip, x6 };
inline constexpr std::size_t kAttachmentCount = 6;

// Gun `gun` in shop order (shopGunNames); out of range: all zero.
gunstats arsenalStats(std::size_t gun);

// The model of gun `gun` under `parent`, hands left out, with its attachment
// objects hidden; absent where the gun cannot take one.
struct ShowroomGun {
    Ref<GameObject> model;
    Ref<GameObject> ironSight;  // hidden by the shop while an optic is on
    std::array<Ref<GameObject>, kAttachmentCount> attachments;  // attachment order
    float length = 0;  // metres from the grip to the muzzle
};
ShowroomGun buildShowroomGun(GameObject& parent, std::size_t gun);

}  // namespace ob::game
