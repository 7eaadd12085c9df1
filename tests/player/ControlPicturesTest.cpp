// The on-screen controls as the player sees them: the first-run layout in the
// thumbs' corners on every phone shape, and a picture of its own on each control.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/player/ControlSlots.h"
#include "game/player/HudImages.h"
#include "game/records/Defaults.h"

namespace ob::game {
namespace {

constexpr float kCanvasHeight = 1080;  // canvas units; the canvas matches the screen's height

struct Placed {
    const char* name;
    Vec2 centre;  // canvas units from the bottom left
    float radius;
};

std::vector<Placed> placedOn(float width, const controls& layout) {
    std::vector<Placed> out;
    for (const ControlSlot& slot : kControlSlots) {
        const UI& at = layout.*slot.place;
        out.push_back(
            {slot.name, slot.corner * Vec2{width, kCanvasHeight} + at.position, at.size.x / 2});
    }
    return out;
}

TEST(ControlPicturesTest, TheFirstRunLayoutKeepsEveryControlOnScreenApartAndUnderTheThumbs) {
    const controls layout = defaultControls();
    for (float width : {1440.0f, 1920.0f, 2340.0f}) {  // 4:3, 16:9 and a tall phone's 19.5:9
        SCOPED_TRACE(testing::Message() << "canvas " << width << " wide");
        const std::vector<Placed> placed = placedOn(width, layout);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Placed& a = placed[i];
            EXPECT_GE(a.centre.x - a.radius, 0) << a.name;
            EXPECT_LE(a.centre.x + a.radius, width) << a.name;
            EXPECT_GE(a.centre.y - a.radius, 0) << a.name;
            EXPECT_LE(a.centre.y + a.radius, kCanvasHeight) << a.name;
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                const Placed& b = placed[j];
                EXPECT_GE(glm::distance(a.centre, b.centre), a.radius + b.radius)
                    << a.name << " overlaps " << b.name;
            }
        }
        // The right thumb rests on fire in its corner; the left reaches the second
        // fire button from the stick.
        const Placed& fire = placed[static_cast<std::size_t>(ControlId::shoot)];
        const Placed& fire2 = placed[static_cast<std::size_t>(ControlId::shoot2)];
        const Placed& stick = placed[static_cast<std::size_t>(ControlId::jstick)];
        EXPECT_LT(glm::distance(fire.centre, Vec2{width, 0}), 450);
        EXPECT_LT(glm::distance(fire2.centre, stick.centre), 2.5f * stick.radius);
    }
    // The table is the layout: the first run writes exactly its rows.
    for (const DefaultControlPlace& row : kDefaultControlPlaces) {
        EXPECT_EQ(layout.*row.place, row.at);
        EXPECT_EQ(layout.*row.opacity, row.alpha);
    }
}

// Fraction of a picture's pixels that are icon ink: near white and near opaque.
float inkShare(const Image& img) {
    int ink = 0;
    for (std::size_t i = 0; i < img.pixels.size(); i += 4)
        if (img.pixels[i] > 230 && img.pixels[i + 1] > 230 && img.pixels[i + 3] > 230) ++ink;
    return static_cast<float>(ink) / static_cast<float>(img.width * img.height);
}

TEST(ControlPicturesTest, EachControlShowsAPictureOfItsOwnInsideItsDisc) {
    std::set<std::vector<std::uint8_t>> pictures;
    std::set<int> icons;
    for (const ControlSlot& slot : kControlSlots) {
        if (!icons.insert(static_cast<int>(slot.icon)).second) continue;  // the two fire buttons
        SCOPED_TRACE(slot.name);
        SharedImage img = controlImage(slot.icon, 96);
        ASSERT_EQ(img->width, 96);
        EXPECT_TRUE(pictures.insert(img->pixels).second) << "a picture another control shows";
        EXPECT_EQ(img->pixels[3], 0) << "the corner outside the disc is clear";
        if (slot.icon == ControlIcon::none)
            EXPECT_LT(inkShare(*img), 0.001f) << "a plain disc for its caption";
        else
            EXPECT_GT(inkShare(*img), 0.01f) << "the icon is drawn";
    }
    EXPECT_EQ(icons.size(), kControlSlots.size() - 1) << "only the two fire buttons share one";
}

}  // namespace
}  // namespace ob::game
