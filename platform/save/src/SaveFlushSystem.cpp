/*
 * Makes a scene unload wait until the store's queued saves are finished.
 */
#include "platform/save/SaveFlushSystem.h"

#include "platform/save/SaveStore.h"

namespace ob::save {

void SaveFlushSystem::onSceneUnloading(Scene&) {
    store().flush();
}

}  // namespace ob::save
