/*
 * Passes the game's tag list and layer names to the engine.
 */
#include "game/vocabulary/WorldNames.h"

#include <utility>

namespace ob::game {
namespace {

// Indexes 0, 2, 3, 6 and 7 have no row, so no name is set for them here.
constexpr std::pair<int, std::string_view> kLayerNames[] = {
    {layers::TransparentFX, "TransparentFX"},
    {layers::Water, "Water"},
    {layers::UI, "UI"},
    {layers::Player, "Player"},
    {layers::Enemy, "Enemy"},
    {layers::EnemyHead, "EnemyHead"},
    {layers::Weapon, "Weapon"},
    {layers::Projectile, "Projectile"},
    {layers::Trigger, "Trigger"},
    {layers::Environment, "Environment"},
    {layers::Vegetation, "Vegetation"},
    {layers::Corpse, "Corpse"},
    {layers::Vehicle, "Vehicle"},
    {layers::Interactable, "Interactable"},
    {layers::Scope, "Scope"},
};

}  // namespace

void registerWorldNames() {
    // Inside ob::game a bare tags:: means the game's own namespace, so the engine's needs its full
    // name.
    ob::tags::registerTags(tags::all);
    for (const auto& [index, name] : kLayerNames) ob::layers::setName(index, name);
}

}  // namespace ob::game
