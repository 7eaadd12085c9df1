#pragma once
// The engine's lists of components, in creation order, with removal in
// constant time: each component keeps its index in every list it belongs to,
// removal leaves a hole, and compact() closes the holes and renumbers. Loops
// walk by index and skip holes, so a callback may remove any component
// (itself included) without disturbing the loop; compact() waits until no loop
// runs.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ob {

class Component;

class ComponentList {
  public:
    // Which of a component's list slots this list uses (see Component).
    enum Id : std::uint8_t { all, fixedUpdaters, updaters, lateUpdaters, count };

    // A component's slot in a list it is not in.
    static constexpr std::uint32_t kNotListed = UINT32_MAX;

    explicit ComponentList(Id id) : id_(id) {}

    void add(Component& c);
    void remove(Component& c);
    bool contains(const Component& c) const;
    void compact();

    std::size_t size() const { return items_.size(); }
    Component* operator[](std::size_t i) const { return items_[i]; }

  private:
    Id id_;
    std::vector<Component*> items_;
    bool holes_ = false;
};

}  // namespace ob
