// The game's tags and layers reach the engine: registered names are known, others warn.
#include <gtest/gtest.h>

#include "game/vocabulary/WorldNames.h"

namespace ob::game::test {
namespace {

// Registers the game's names with the engine, then looks them up through the engine's own tag and
// layer functions to see that both sides agree.
TEST(WorldNamesTest, RegisteringNamesEveryTagAndLayerOfTheGame) {
    registerWorldNames();
    for (std::string_view tag : tags::all) EXPECT_TRUE(ob::tags::isKnown(tag)) << tag;
    EXPECT_FALSE(ob::tags::isKnown("zombie")) << "a typo of \"Zombie\" is not a tag";

    struct Case {
        int layer;
        const char* name;
    } cases[] = {{layers::Default, "Default"},     {layers::IgnoreRaycast, "Ignore Raycast"},
                 {layers::Player, "Player"},       {layers::Enemy, "Enemy"},
                 {layers::EnemyHead, "EnemyHead"}, {layers::Weapon, "Weapon"},
                 {layers::Corpse, "Corpse"},       {layers::Scope, "Scope"}};
    // Both directions are checked, number to name and name to number, so a layer registered under
    // the wrong index or with a misspelt name fails here.
    for (const Case& c : cases) {
        EXPECT_EQ(ob::layers::name(c.layer), c.name);
        EXPECT_EQ(ob::layers::fromName(c.name), c.layer) << c.name;
    }
}

}  // namespace
}  // namespace ob::game::test
