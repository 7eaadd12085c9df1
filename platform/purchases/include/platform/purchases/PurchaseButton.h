#pragma once
// A button bound to one product: a click starts its purchase (or a restore), and
// the service's reports about that product reach the callbacks the scene binds.
//
//   auto& button = object.addComponent<purchases::PurchaseButton>();
//   button.productId = "coins_1000";
//   button.onComplete = [shop](const purchases::Product&) { shop->purchasesuccess(2); };
//   button.onFailed = [shop](const purchases::Product& p, purchases::FailureReason r) {...};
//
// Reports are heard only while the button is enabled, like any scene listener. A
// restore button hears the restore of every product.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/purchases/Store.h"

namespace ob::purchases {

class PurchaseButton : public Component {
  public:
    enum class Kind { purchase, restore };

    std::string productId;
    Kind kind = Kind::purchase;
    std::function<void(const Product&)> onComplete;
    std::function<void(const Product&, FailureReason)> onFailed;
    std::function<void(const Product&)> onRestored;

    // What a click does: buy the product, or restore owned products.
    void press();

    void onEnable() override;
    void onDisable() override;
    void onPointerClick(const PointerEvent&) override { press(); }

  private:
    Store* store_ = nullptr;
    EventHub<>::ListenerId completeId_ = 0, failedId_ = 0, restoredId_ = 0;
};

}  // namespace ob::purchases
