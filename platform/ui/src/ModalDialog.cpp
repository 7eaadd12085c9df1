/*
 * Builds a dimmed full-canvas dialog once and reuses it for different questions. create() lays out
 * the objects and leaves them inactive. show() fills in the texts, replaces the buttons, activates
 * the root and registers it as modal; close() reverses that and raises onClosed. open_ guards
 * against closing twice, including when the dialog is switched off from outside.
 */
#include "platform/ui/ModalDialog.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace ob::ui {

ModalDialog& ModalDialog::create(GameObject& canvasRoot, std::string name, Vec2 panelSize) {
    RectTransform& rootRect = createStretched(canvasRoot, std::move(name));
    GameObject& root = rootRect.gameObject();
    root.addComponent<Image>().color = {0, 0, 0, 0.5f};  // dims and blocks what is below
    Image& panel = createPanel(root, "Panel", Vec2(0), panelSize);
    GameObject& p = panel.gameObject();
    float pad = 40;
    Text& title = createText(p, "Title", "", {0, -pad}, {panelSize.x - 2 * pad, 80}, 54,
                             TextAnchor::middleCenter, {0.5f, 1});
    title.bold = true;
    Text& message =
        createText(p, "Message", "", {0, 10}, {panelSize.x - 2 * pad, panelSize.y - 320}, 38,
                   TextAnchor::middleCenter);
    RectTransform& row =
        createRect(p, "Buttons", {0, pad}, {panelSize.x - 2 * pad, 100}, {0.5f, 0});

    ModalDialog& d = root.addComponent<ModalDialog>();
    d.titleText = &title;
    d.messageText = &message;
    d.buttonRow = &row.gameObject();
    // Hidden until show(). Since open_ is not yet set, onDisable() has nothing to close.
    root.setActive(false);
    return d;
}

void ModalDialog::show(std::string title, std::string message, std::vector<Choice> choices) {
    if (Text* t = titleText.get()) t->text = std::move(title);
    if (Text* m = messageText.get()) m->text = std::move(message);
    clearButtons();
    GameObject* row = buttonRow.get();
    // Without a button row, the buttons go directly under the dialog's own object.
    if (!row) row = &gameObject();
    float n = static_cast<float>(choices.size());
    // The row is centred on x = 0. Two buttons 200 wide with spacing 20 give a total of 420 and
    // centres at -110 and 110. With no choices the total is not used.
    float total = n * buttonSize.x + (n - 1) * buttonSpacing;
    Ref<ModalDialog> self(this);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        float x =
            -total / 2 + buttonSize.x / 2 + static_cast<float>(i) * (buttonSize.x + buttonSpacing);
        Button& b =
            createButton(*row, "Button " + std::to_string(i), choices[i].label, {x, 0}, buttonSize);
        // The choice is copied because the vector ends with show(). Closing comes before the
        // action, so an action may show this same dialog again without it being closed straight
        // afterwards.
        b.onClick.add([self, choice = choices[i]] {
            if (choice.closes)
                if (ModalDialog* d = self.get()) d->close();
            if (choice.action) choice.action();
        });
        buttons_.emplace_back(&b);
    }
    open_ = true;
    gameObject().setActive(true);
    bringToFront(gameObject());
    if (auto* ui = engine().system<UiSystem>()) {
        ui->pushModal(gameObject());
        // The first button gets the selection, so keyboard or gamepad navigation starts inside the
        // dialog.
        if (!buttons_.empty() && buttons_.front()->isNavigable())
            ui->setSelected(buttons_.front().get());
    }
}

void ModalDialog::close() {
    if (!open_) return;
    // Cleared before deactivation, because setActive(false) leads to onDisable(), which would
    // otherwise call close() again and raise onClosed twice.
    open_ = false;
    if (auto* ui = engine().system<UiSystem>()) ui->popModal(gameObject());
    gameObject().setActive(false);
    // Raised last, so listeners find the dialog closed and may show it again.
    onClosed.raise();
}

// An inactive parent also hides the dialog, so the flag alone is not enough.
bool ModalDialog::isOpen() const {
    return open_ && gameObject().activeInHierarchy();
}

std::vector<Button*> ModalDialog::buttons() const {
    std::vector<Button*> out;
    for (const Ref<Button>& b : buttons_)
        if (b) out.push_back(b.get());
    return out;
}

void ModalDialog::clearButtons() {
    for (const Ref<Button>& b : buttons_)
        if (Button* button = b.get()) {
            // Switched off first, so old buttons do not appear beside the new ones while their
            // destruction is pending.
            button->gameObject().setActive(false);
            engine().destroy(button->gameObject());
        }
    buttons_.clear();
}

void ModalDialog::onDisable() {
    // Hidden from outside (its panel switched off): it no longer holds navigation.
    if (open_) close();
}

}  // namespace ob::ui
