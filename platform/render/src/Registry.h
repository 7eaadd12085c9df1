#pragma once
// Every enabled render component of one kind, so the renderer and the culling
// queries walk short lists instead of every object. Components join in onEnable
// and leave in onDisable and their destructor. One engine runs at a time, but
// tests create several in turn, so readers filter by engine.
#include <algorithm>
#include <vector>

namespace ob::detail {

template <class T>
class Registry {
  public:
    static std::vector<T*>& all() {
        static std::vector<T*> items;
        return items;
    }
    static void add(T* item) {
        auto& v = all();
        if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
    }
    static void remove(T* item) {
        auto& v = all();
        auto it = std::find(v.begin(), v.end(), item);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    }
};

}  // namespace ob::detail
