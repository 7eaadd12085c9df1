/*
 * Pins down the text helpers for guns and ammo by comparing their results with literal strings,
 * with no engine or fixture behind them.
 */
#include <gtest/gtest.h>

#include "game/weapons/GunInventory.h"
#include "game/weapons/WeaponTexts.h"

namespace ob::game {
namespace {

TEST(WeaponTextsTest, CountsShowInTheirShortestForm) {
    EXPECT_EQ(ammoText(5), "5");
    EXPECT_EQ(ammoText(0), "0");
    EXPECT_EQ(ammoText(120), "120");
    EXPECT_EQ(ammoText(2.5f), "2.5");
}

TEST(WeaponTextsTest, GunNameDropsTheTemplatePrefixAndCopySuffix) {
    EXPECT_EQ(gunDisplayName("NewGun_AK47(Clone)"), "AK47");
    EXPECT_EQ(gunDisplayName("NewGun_RayGun(Clone)"), "RayGun");
    // Names made some other way show as they are instead of losing letters.
    EXPECT_EQ(gunDisplayName("Gun"), "Gun");
    // Prefix and suffix with nothing between them still count as a match, so the result is empty,
    // not the whole name.
    EXPECT_EQ(gunDisplayName("NewGun_(Clone)"), "");
}

TEST(WeaponTextsTest, ArsenalListHoldsTheNineShopGunsThenTheirSecondCopies) {
    std::vector<std::string> list = arsenalGunList();
    // An assert, so a shorter list ends the test before the indexing below can run past its end.
    ASSERT_EQ(list.size(), 18u);
    EXPECT_EQ(list[0], "NewGun_Pistol");
    EXPECT_EQ(list[8], "NewGun_RayGun");
    for (int i = 0; i < kDuplicateGunOffset; ++i) EXPECT_EQ(list[i], list[i + kDuplicateGunOffset]);
}

}  // namespace
}  // namespace ob::game
