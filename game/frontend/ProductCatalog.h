#pragma once
// The real-money products of the game as the purchase service sells them, and the
// type number the shop credits for each (its `purchasesuccess` argument):
// 1 ad removal, 2 and 3 gold packs, 4 and 5 diamond packs.
#include <string_view>
#include <vector>

#include "platform/purchases/Store.h"

namespace ob::game {

inline constexpr std::string_view kAdRemovalProductId = "outbreak.removeads";

std::vector<purchases::Product> productCatalog();

// The shop's type number of a product; 0 for a product the shop does not credit.
int purchaseType(std::string_view productId);

}  // namespace ob::game
