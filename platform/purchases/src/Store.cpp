/*
 * Runs a purchase in two steps: purchase() checks the request and parks a copy of the product in
 * pending_, then confirm() clears it and ends in either a completion or a failure report.
 * initialize() has to come first, since it supplies the catalog that both purchases and restores
 * search. Ownership lives in the set owned_, which is merged from a text file and written back
 * when a non-consumable is bought. Results reach the game through the event hubs, with failures
 * going through fail().
 */
#include "platform/purchases/Store.h"

#include <array>
#include <cstdlib>
#include <sstream>

#include "platform/core/DataDir.h"
#include "platform/core/Log.h"

namespace ob::purchases {
namespace {

// Serves lookups in both directions, so a reason missing here would print as "Unknown" and could
// not be chosen through the environment.
constexpr std::array<std::pair<FailureReason, std::string_view>, 8> kReasonNames{{
    {FailureReason::purchasingUnavailable, "PurchasingUnavailable"},
    {FailureReason::existingPurchasePending, "ExistingPurchasePending"},
    {FailureReason::productUnavailable, "ProductUnavailable"},
    {FailureReason::signatureInvalid, "SignatureInvalid"},
    {FailureReason::userCancelled, "UserCancelled"},
    {FailureReason::paymentDeclined, "PaymentDeclined"},
    {FailureReason::duplicateTransaction, "DuplicateTransaction"},
    {FailureReason::unknown, "Unknown"},
}};

// Stripping the carriage return lets a file with Windows line endings give the same ids. For "
// coins\r" first is 1 and last is 5, so five characters are kept; a blank line gives an empty
// string.
std::string trimmed(const std::string& line) {
    auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

}  // namespace

std::string_view name(FailureReason reason) {
    for (const auto& [r, text] : kReasonNames)
        if (r == reason) return text;
    return "Unknown";
}

// The match is exact and case-sensitive: "UserCancelled" is found, "userCancelled" is not.
std::optional<FailureReason> reasonNamed(std::string_view text) {
    for (const auto& [r, n] : kReasonNames)
        if (n == text) return r;
    return std::nullopt;
}

Settings Settings::fromEnvironment(Settings base) {
    const char* value = std::getenv("OUTBREAK_PURCHASES_FAIL");
    // Unset, empty and "0" all leave `base` as it came, so "0" does not clear a failWith the
    // caller had already set.
    if (!value || std::string_view(value).empty() || std::string_view(value) == "0") return base;
    if (std::string_view(value) == "1") {
        base.failWith = FailureReason::paymentDeclined;
    } else if (auto r = reasonNamed(value)) {
        base.failWith = r;
    } else {
        log::warning("Purchases", "OUTBREAK_PURCHASES_FAIL=\"" + std::string(value) +
                                      "\" names no failure reason; purchases fail as " +
                                      "PaymentDeclined");
        base.failWith = FailureReason::paymentDeclined;
    }
    return base;
}

// The environment is read only when the engine has no store yet; later calls return the existing
// one with its settings.
Store& Store::of(Engine& engine) {
    if (Store* existing = engine.system<Store>()) return *existing;
    return engine.addSystem<Store>(Settings::fromEnvironment());
}

Store::Store(Settings settings) : settings_(std::move(settings)) {}

// Drops a waiting request without reporting it. Ownership is read before the loop because the
// reports depend on it, and listeners must not replace the catalog while the loop walks it.
void Store::initialize(std::vector<Product> catalog) {
    catalog_ = std::move(catalog);
    initialized_ = true;
    pending_.reset();
    readOwned();
    for (const Product& p : catalog_)
        if (p.type == ProductType::nonConsumable && owns(p.id)) onRestored.raise(p);
}

// The pointer leads into catalog_, so it is good only until the next initialize(). If an id
// appears twice, the first entry wins.
const Product* Store::product(std::string_view id) const {
    for (const Product& p : catalog_)
        if (p.id == id) return &p;
    return nullptr;
}

bool Store::owns(std::string_view id) const {
    return owned_.find(id) != owned_.end();
}

void Store::fail(const Product& product, FailureReason reason) {
    log::info("Purchases",
              "purchase of \"" + product.id + "\" failed: " + std::string(name(reason)));
    onPurchaseFailed.raise(product, reason);
}

void Store::purchase(std::string_view id) {
    const Product* p = product(id);
    // Carries the requested id into a failure report when the catalog has no such product, so
    // listeners can still tell what was asked for.
    Product unknown{std::string(id), ProductType::consumable, {}, {}};
    // The order of these checks decides which reason is reported. An owned non-consumable
    // requested while another purchase waits fails with existingPurchasePending, not
    // duplicateTransaction.
    if (!initialized_) return fail(p ? *p : unknown, FailureReason::purchasingUnavailable);
    if (!p) return fail(unknown, FailureReason::productUnavailable);
    if (pending_) return fail(*p, FailureReason::existingPurchasePending);
    if (p->type == ProductType::nonConsumable && owns(p->id))
        return fail(*p, FailureReason::duplicateTransaction);
    pending_ = ConfirmRequest{*p};
}

void Store::confirm(bool accept) {
    if (!pending_) return;
    // The product is copied out and the request cleared before anything is raised, so a listener
    // can start another purchase at once without being told that one is pending.
    Product p = pending_->product;
    pending_.reset();
    if (!accept) return fail(p, FailureReason::userCancelled);
    // Both failure exits come before the insert below, so a declined or failed purchase leaves
    // ownership unchanged.
    if (settings_.failWith) return fail(p, *settings_.failWith);
    if (p.type == ProductType::nonConsumable) {
        // Recorded before the completion is raised, so owns() is already true for listeners.
        // Consumables skip this block and can be bought again.
        owned_.insert(p.id);
        // The service has taken the payment; a lost record only costs a restore.
        if (!writeOwned())
            log::warning("Purchases", "\"" + p.id + "\" is bought but could not be recorded");
    }
    log::info("Purchases", "purchase of \"" + p.id + "\" completed");
    onPurchaseComplete.raise(p);
}

void Store::restore() {
    if (!initialized_) {
        // Without a catalog there is nothing to match ids against, so the restore ends with false
        // and no product is reported.
        onRestoreFinished.raise(false);
        return;
    }
    readOwned();
    for (const Product& p : catalog_)
        if (p.type == ProductType::nonConsumable && owns(p.id)) onRestored.raise(p);
    onRestoreFinished.raise(true);
}

// Worked out on each call, so a path changed through configure() applies from the next read or
// write.
std::filesystem::path Store::ownedFile() const {
    return settings_.ownedFile.empty() ? DataDir::path() / "purchases.txt" : settings_.ownedFile;
}

// Adds to owned_ without clearing it, so a purchase that could not be written stays owned while
// this store lives. Repeated ids collapse in the set, and a missing file simply means nothing has
// been recorded.
void Store::readOwned() {
    std::string text;
    std::filesystem::path file = ownedFile();
    if (!std::filesystem::exists(file)) return;
    if (!readWholeFile(file, text)) {
        log::warning("Purchases", "cannot read " + file.string() + "; owned products unknown");
        return;
    }
    // Every line is kept, even ids the catalog no longer sells, so a rewrite loses none.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (std::string id = trimmed(line); !id.empty()) owned_.insert(id);
}

// Rewrites the complete set rather than appending, which gives sorted ids without duplicates. The
// result tells confirm() whether the record was saved.
bool Store::writeOwned() const {
    std::string text;
    for (const std::string& id : owned_) text += id + "\n";
    return writeFileAtomically(ownedFile(), text, true, "Purchases");
}

}  // namespace ob::purchases
