/*
 * Holds a list of options with one chosen index and opens a temporary list of buttons to pick
 * from. Changes of the index go through set(), which clamps it, updates the caption and optionally
 * notifies. show() builds a blocker with the item buttons on the canvas and registers it as modal.
 * hide() undoes this and runs on a choice, an outside press, disabling and destruction. list_
 * being set is what marks the list as open.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace ob::ui {

// The current index is kept if it still fits and is otherwise clamped to the new list, in both
// cases without notifying.
void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    set(value_, false);
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    refreshCaption();
}

void Dropdown::clearOptions() {
    options_.clear();
    set(0, false);
}

void Dropdown::setValue(int v) {
    set(v, true);
}

void Dropdown::setValueWithoutNotify(int v) {
    set(v, false);
}

void Dropdown::set(int v, bool notify) {
    // With three options an index of 5 becomes 2. An empty list still gives 0, so the clamp has a
    // valid range and the caption becomes empty.
    int last = std::max(0, static_cast<int>(options_.size()) - 1);
    v = std::clamp(v, 0, last);
    bool changed = v != value_;
    // Stored before the event, so listeners that read the value see the new one.
    value_ = v;
    refreshCaption();
    if (changed && notify) onValueChanged.raise(value_);
}

void Dropdown::refreshCaption() {
    if (Text* t = captionText.get())
        t->text = value_ < static_cast<int>(options_.size()) ? options_[value_] : std::string{};
}

std::vector<Button*> Dropdown::optionButtons() const {
    std::vector<Button*> out;
    for (const Ref<Button>& b : items_)
        if (b) out.push_back(b.get());
    return out;
}

// Does nothing when already open, not interactable or outside a canvas. The list is built from the
// options at this moment; later changes to them do not reach it.
void Dropdown::show() {
    if (list_ || !isInteractable()) return;
    auto* rt = gameObject().getComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    float ppu = canvas->scaleFactor();
    Rect own = rt->screenRect();
    // Screen pixels become canvas units here, because the created rectangles are laid out in
    // units.
    Vec2 itemSize = own.size() / ppu;
    float listHeight = itemSize.y * static_cast<float>(options_.size());

    // A transparent blocker over the whole canvas: a press outside the list closes it.
    GameObject& root = canvas->gameObject();
    RectTransform& blockerRect = createStretched(root, "Dropdown List");
    GameObject& blocker = blockerRect.gameObject();
    blocker.addComponent<Image>().color = Vec4(0);
    Button& close = blocker.addComponent<Button>();
    close.navigation = Navigation::none;
    // Listeners hold weak references: the list may outlive a destroyed dropdown by a frame.
    Ref<Dropdown> self(this);
    close.onClick.add([self] {
        if (Dropdown* d = self.get()) d->hide();
    });

    // Below the dropdown, or above it when the screen ends first.
    Vec2 topLeft = Vec2(own.min.x, own.min.y) / ppu;
    // y grows upwards. A dropdown spanning 40 to 80 at scale 1 with a 120 high list would end at
    // -80, so the top moves to 200 and the list spans 80 to 200.
    if (own.min.y - listHeight * ppu < 0) topLeft.y = own.max.y / ppu + listHeight;
    Image& panel = createPanel(blocker, "List", topLeft, {itemSize.x, listHeight}, {0, 0});
    // The pivot is the upper-left corner, so that topLeft places exactly that corner and the list
    // extends downwards from it.
    panel.rectTransform()->pivot = {0, 1};

    items_.clear();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        Button& item = createButton(panel.gameObject(), "Item " + std::to_string(i), options_[i],
                                    {0, -itemSize.y * static_cast<float>(i)}, itemSize, {0, 1});
        if (static_cast<int>(i) == value_)
            if (auto* label = item.gameObject().findChild("Text"))
                label->getComponent<Text>()->color = theme::kAccent;
        int index = static_cast<int>(i);
        item.onClick.add([self, index] {
            if (Dropdown* d = self.get()) {
                d->setValue(index);
                d->hide();
            }
        });
        items_.emplace_back(&item);
    }
    list_ = &blocker;

    if (auto* ui = engine().system<UiSystem>()) {
        ui->pushModal(blocker);
        // Selection enters the list only if it was on the dropdown, so opening it does not take
        // selection from another element.
        if (ui->selected() == this && value_ < static_cast<int>(items_.size()))
            ui->setSelected(items_[value_].get());
    }
}

void Dropdown::hide() {
    GameObject* list = list_.get();
    // Cleared before anything else is called, so a nested or repeated hide() finds no list and
    // returns.
    list_.reset();
    items_.clear();
    if (!list) return;
    if (auto* ui = engine().system<UiSystem>()) {
        ui->popModal(*list);
        // Selection inside the list goes back to the dropdown rather than staying on a button
        // about to be destroyed.
        if (Selectable* s = ui->selected(); s && s->transform().isChildOf(list->transform()))
            ui->setSelected(this);
    }
    // The list may already be on its way out, for instance along with its canvas, and then needs
    // no second request.
    if (list->destroyRequested()) return;
    if (!destroyed()) list->setActive(false);  // gone from this frame's drawing already
    engine().destroy(*list);
}

void Dropdown::onPointerClick(const PointerEvent&) {
    if (isInteractable()) show();
}

void Dropdown::onSubmit() {
    if (isInteractable()) show();
}

void Dropdown::onDisable() {
    hide();
}

void Dropdown::onDestroy() {
    hide();
}

}  // namespace ob::ui
