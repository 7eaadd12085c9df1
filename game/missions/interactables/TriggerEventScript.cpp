/*
 * Compares the tag of whatever crosses the trigger with `Tag` and raises the matching event;
 * crossings by other objects raise nothing.
 */
#include "game/missions/interactables/TriggerEventScript.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace ob::game {

void TriggerEventScript::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag(Tag)) EnterEvent.raise();
}

void TriggerEventScript::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag(Tag)) ExitEvent.raise();
}

}  // namespace ob::game
