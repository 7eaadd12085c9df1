/*
 * Keeps the products in one table, from which productCatalog() builds the store's list and
 * purchaseType() finds the number to credit, so both use the same ids.
 */
#include "game/frontend/ProductCatalog.h"

#include <array>
#include <string>

namespace ob::game {
namespace {

struct Entry {
    std::string_view id;
    purchases::ProductType type;
    std::string_view title;
    std::string_view price;
    int shopType;
};

// Type numbers must be unique and not 0, which purchaseType() returns for an unknown id.
constexpr std::array<Entry, 5> kProducts{{
    {kAdRemovalProductId, purchases::ProductType::nonConsumable, "Remove Ads", "$1.99", 1},
    {"outbreak.gold10000", purchases::ProductType::consumable, "10000 Gold", "$0.99", 2},
    {"outbreak.gold40000", purchases::ProductType::consumable, "40000 Gold", "$2.99", 3},
    {"outbreak.diamonds500", purchases::ProductType::consumable, "500 Diamonds", "$0.99", 4},
    {"outbreak.diamonds1000", purchases::ProductType::consumable, "1000 Diamonds", "$1.99", 5},
}};

}  // namespace

std::vector<purchases::Product> productCatalog() {
    std::vector<purchases::Product> out;
    for (const Entry& e : kProducts)
        out.push_back({std::string(e.id), e.type, std::string(e.title), std::string(e.price)});
    return out;
}

// Ids must match exactly: "outbreak.gold40000" gives 3, while a different spelling or case gives
// 0.
int purchaseType(std::string_view productId) {
    for (const Entry& e : kProducts)
        if (e.id == productId) return e.shopType;
    return 0;
}

}  // namespace ob::game
