/*
 * Registers lights while enabled; the destructor also unregisters, so no destroyed light stays
 * listed.
 */
#include "platform/render/Light.h"

#include "Registry.h"

namespace ob {

void Light::onEnable() {
    detail::Registry<Light>::add(this);
}
void Light::onDisable() {
    detail::Registry<Light>::remove(this);
}
Light::~Light() {
    detail::Registry<Light>::remove(this);
}

}  // namespace ob
