#pragma once
// The in-app purchase service of one engine.
//
//   purchases::Store& store = purchases::Store::of(engine);
//   store.initialize({{"coins_1000", ProductType::consumable, "1000 Coins", "$0.99"}, ...});
//   store.onPurchaseComplete.add([](const Product& p) { credit(p); });
//   store.purchase("coins_1000");      // the sandbox asks for confirmation first
//
// The offline sandbox behaves like the real service's test mode: purchase() puts up a
// confirm request (pending()), which the game's dialog answers with confirm(true /
// false). Accepting completes the purchase, unless Settings::failWith says otherwise;
// declining fails it with userCancelled. Owned non-consumables are kept in
// purchases.txt in the data folder (one product id per line, written atomically), so
// restore() and a later initialize() report them again.
//
// Credits belong in onPurchaseComplete only: it is raised exactly once per completed
// purchase, never for a failure, a cancel or a restore.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EventHub.h"

namespace ob::purchases {

enum class ProductType { consumable, nonConsumable };

struct Product {
    std::string id;
    ProductType type = ProductType::consumable;
    std::string title;
    std::string price;  // as the store shows it, e.g. "$0.99"
};

enum class FailureReason {
    purchasingUnavailable,
    existingPurchasePending,
    productUnavailable,
    signatureInvalid,
    userCancelled,
    paymentDeclined,
    duplicateTransaction,
    unknown,
};

// The service's name of a reason ("UserCancelled", "PaymentDeclined", ...).
std::string_view name(FailureReason reason);
std::optional<FailureReason> reasonNamed(std::string_view name);

struct Settings {
    // Every accepted purchase fails with this reason (tests, failure screens).
    std::optional<FailureReason> failWith;
    // Empty: DataDir::path() / "purchases.txt".
    std::filesystem::path ownedFile;

    // OUTBREAK_PURCHASES_FAIL=<reason name> (or 1: PaymentDeclined) sets failWith.
    static Settings fromEnvironment(Settings base);
    static Settings fromEnvironment() { return fromEnvironment(Settings{}); }
};

// The confirm dialog's question: buy this product?
struct ConfirmRequest {
    Product product;
};

class Store : public EngineSystem {
  public:
    // The engine's service, created with Settings::fromEnvironment() on first use.
    static Store& of(Engine& engine);
    explicit Store(Settings settings);

    const Settings& settings() const { return settings_; }
    void configure(Settings settings) { settings_ = std::move(settings); }

    // Sets the catalog and reads the owned products. Owned non-consumables are
    // reported through onRestored, as the service does when it starts.
    void initialize(std::vector<Product> catalog);
    bool initialized() const { return initialized_; }
    const std::vector<Product>& catalog() const { return catalog_; }
    const Product* product(std::string_view id) const;
    bool owns(std::string_view id) const;

    // Starts a purchase: a confirm request, or an onPurchaseFailed report when the
    // service is not initialised (purchasingUnavailable), the product is unknown
    // (productUnavailable), a non-consumable is owned (duplicateTransaction) or
    // another purchase waits for confirmation (existingPurchasePending).
    void purchase(std::string_view id);
    const std::optional<ConfirmRequest>& pending() const { return pending_; }
    // The confirm dialog's answer. Does nothing without a pending request.
    void confirm(bool accept);

    // Reports every owned non-consumable through onRestored, then onRestoreFinished.
    void restore();

    EventHub<const Product&> onPurchaseComplete;
    EventHub<const Product&, FailureReason> onPurchaseFailed;
    EventHub<const Product&> onRestored;
    EventHub<bool> onRestoreFinished;

  private:
    void fail(const Product& product, FailureReason reason);
    std::filesystem::path ownedFile() const;
    void readOwned();
    bool writeOwned() const;

    Settings settings_;
    bool initialized_ = false;
    std::vector<Product> catalog_;
    std::set<std::string, std::less<>> owned_;
    std::optional<ConfirmRequest> pending_;
};

}  // namespace ob::purchases
