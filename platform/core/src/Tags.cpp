/*
 * Keeps two program-wide tables: the set of registered tags, which only grows, and one name per
 * layer slot, where an empty string means unnamed.
 */
#include "platform/core/Tags.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "platform/core/Log.h"

namespace ob {
namespace {

std::set<std::string, std::less<>>& knownTags() {
    static std::set<std::string, std::less<>> known;
    return known;
}

std::array<std::string, layers::kCount>& layerNames() {
    static std::array<std::string, layers::kCount> names = [] {
        std::array<std::string, layers::kCount> n;
        n[layers::Default] = "Default";
        n[layers::IgnoreRaycast] = "Ignore Raycast";
        return n;
    }();
    return names;
}

}  // namespace

void tags::registerTags(std::span<const std::string_view> names) {
    for (std::string_view n : names) knownTags().emplace(n);
}

bool tags::isKnown(std::string_view tag) {
    const auto& known = knownTags();
    // With no tags registered every tag counts as known, so a game that does not list its tags
    // gets no warnings.
    return known.empty() || known.contains(tag);
}

void layers::setName(int layer, std::string_view n) {
    if (layer < 0 || layer >= kCount) {
        log::warning("Tags", "layer " + std::to_string(layer) + " out of range for \"" +
                                 std::string(n) + "\"");
        return;
    }
    // Replaces the stored string, so a view obtained earlier from name() for this layer must not
    // be used afterwards.
    layerNames()[static_cast<std::size_t>(layer)] = std::string(n);
}

std::string_view layers::name(int layer) {
    return layer >= 0 && layer < kCount ? std::string_view(layerNames()[layer])
                                        : std::string_view{};
}

int layers::fromName(std::string_view n) {
    // Unnamed layers hold empty strings, so an empty search would otherwise return the first
    // unnamed slot. If two layers share a name, the lower index wins.
    if (n.empty()) return -1;
    const auto& names = layerNames();
    auto it = std::find(names.begin(), names.end(), n);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace ob
