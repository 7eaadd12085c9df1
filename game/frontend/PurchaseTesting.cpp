/*
 * Steps the purchase sandbox through its outcomes and shows the current one. The outcome is held
 * in the store's settings, not in this component, so a change goes through configure and show()
 * reads it back from there.
 */
#include "game/frontend/PurchaseTesting.h"

#include <optional>
#include <string>

#include "platform/purchases/Store.h"

namespace ob::game {

namespace {

using purchases::FailureReason;

// Completing, then each reason in the service's order, then completing again.
std::optional<FailureReason> outcomeAfter(std::optional<FailureReason> current) {
    // Relies on the reasons having consecutive values from purchasingUnavailable to unknown: no
    // value starts the round, unknown ends it, and the cast steps between.
    if (!current) return FailureReason::purchasingUnavailable;
    if (*current == FailureReason::unknown) return std::nullopt;
    return static_cast<FailureReason>(static_cast<int>(*current) + 1);
}

}  // namespace

void PurchaseTesting::start() {
    show();
}

void PurchaseTesting::nextOutcome() {
    purchases::Store& store = purchases::Store::of(engine());
    purchases::Settings settings = store.settings();
    settings.failWith = outcomeAfter(settings.failWith);
    store.configure(std::move(settings));
    show();
}

void PurchaseTesting::restore() {
    purchases::Store::of(engine()).restore();
}

void PurchaseTesting::show() {
    if (!outcome) return;
    const std::optional<FailureReason>& failWith =
        purchases::Store::of(engine()).settings().failWith;
    outcome->text = failWith ? "Purchases fail: " + std::string(purchases::name(*failWith))
                             : std::string("Purchases complete");
}

}  // namespace ob::game
