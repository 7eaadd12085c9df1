/*
 * Turns clicks into store calls and filters the store's broadcasts down to this button's product.
 * Listeners live from onEnable() to onDisable(), and store_ is non-null exactly while they are
 * registered.
 */
#include "platform/purchases/PurchaseButton.h"

#include "platform/core/Engine.h"

namespace ob::purchases {

void PurchaseButton::press() {
    Store& store = Store::of(engine());
    if (kind == Kind::restore)
        store.restore();
    else
        store.purchase(productId);
}

void PurchaseButton::onEnable() {
    store_ = &Store::of(engine());
    completeId_ = store_->onPurchaseComplete.add([this](const Product& p) {
        // productId and the callbacks are read at report time, so they may be set after enabling.
        if (p.id == productId && onComplete) onComplete(p);
    });
    failedId_ = store_->onPurchaseFailed.add([this](const Product& p, FailureReason r) {
        if (p.id == productId && onFailed) onFailed(p, r);
    });
    restoredId_ = store_->onRestored.add([this](const Product& p) {
        if ((kind == Kind::restore || p.id == productId) && onRestored) onRestored(p);
    });
}

void PurchaseButton::onDisable() {
    if (!store_) return;
    // The listeners capture this, so they must not outlive the button.
    store_->onPurchaseComplete.remove(completeId_);
    store_->onPurchaseFailed.remove(failedId_);
    store_->onRestored.remove(restoredId_);
    store_ = nullptr;
}

}  // namespace ob::purchases
