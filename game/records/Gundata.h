#pragma once
// One purchasable gun's attachments: owned (is*) and fitted (isequpped*). The saved
// "gundata" list holds one per shop gun, in shop order; a gun finds its entry by
// name: "NewGun_" + gunname + "(Clone)" is the created gun object's name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/save/Schema.h"

namespace ob::game {

struct Gundata {
    static constexpr std::string_view xmlName = "Gundata";

    std::string gunname;
    bool isx6 = false;
    bool isx4 = false;
    bool isholo = false;
    bool isfgrip = false;
    bool issilencer = false;
    bool islazer = false;
    bool isequppedx6 = false;
    bool isequppedx4 = false;
    bool isequppedholo = false;
    bool isequppedfgrip = false;
    bool isequppedsilencer = false;
    bool isequppedlazer = false;

    // Field order is the saved order.
    template <class Self, class V>
    static void describe(Self& s, V&& field) {
        field("gunname", s.gunname);
        field("isx6", s.isx6);
        field("isx4", s.isx4);
        field("isholo", s.isholo);
        field("isfgrip", s.isfgrip);
        field("issilencer", s.issilencer);
        field("islazer", s.islazer);
        field("isequppedx6", s.isequppedx6);
        field("isequppedx4", s.isequppedx4);
        field("isequppedholo", s.isequppedholo);
        field("isequppedfgrip", s.isequppedfgrip);
        field("isequppedsilencer", s.isequppedsilencer);
        field("isequppedlazer", s.isequppedlazer);
    }
    bool operator==(const Gundata&) const = default;
};

using GundataList = std::vector<Gundata>;  // saved as <ArrayOfGundata>

// The entry of the gun whose created object is named `objectName`
// ("NewGun_" + gunname + "(Clone)"), or nullptr.
const Gundata* findGundata(const GundataList& list, std::string_view objectName);
Gundata* findGundata(GundataList& list, std::string_view objectName);

}  // namespace ob::game
