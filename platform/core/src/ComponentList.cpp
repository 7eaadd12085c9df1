/*
 * Holds components in the order added and removes them without a search: each component stores its
 * slot for each list, and remove() leaves a null hole until compact().
 */
#include "platform/core/ComponentList.h"

#include "platform/core/Component.h"

namespace ob {

void ComponentList::add(Component& c) {
    c.listSlots_[id_] = static_cast<std::uint32_t>(items_.size());
    items_.push_back(&c);
}

void ComponentList::remove(Component& c) {
    std::uint32_t& slot = c.listSlots_[id_];
    if (slot == kNotListed) return;
    items_[slot] = nullptr;
    slot = kNotListed;
    holes_ = true;
}

bool ComponentList::contains(const Component& c) const {
    return c.listSlots_[id_] != kNotListed;
}

void ComponentList::compact() {
    if (!holes_) return;
    std::size_t kept = 0;
    for (Component* c : items_) {
        if (!c) continue;
        // Survivors keep their order, and their stored slots follow the move.
        c->listSlots_[id_] = static_cast<std::uint32_t>(kept);
        items_[kept++] = c;
    }
    items_.resize(kept);
    holes_ = false;
}

}  // namespace ob
