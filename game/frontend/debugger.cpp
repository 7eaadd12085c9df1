/*
 * Changes one rendering option per button press. The current value is read back from the volume,
 * the object or the render settings, and the next one is derived from it, so the panel stays right
 * when something else changed the option. The bloom button depends on start having found the
 * volume's profile and does nothing without it.
 */
#include "game/frontend/debugger.h"

#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"

namespace ob::game {
namespace {

constexpr float kShadowMetres = 30;

bool near(float a, float b) {
    return std::abs(a - b) < 1e-4f;
}

void toggle(const Ref<GameObject>& object) {
    if (object) object->setActive(!object->activeSelf());
}

}  // namespace

RenderSettings& debugger::pipelineAsset() {
    return RenderSettings::of(engine());
}

void debugger::start() {
    if (!Volume) return;
    Volumee = Volume->sharedProfile();
    if (Volumee) bloomm = &Volumee->bloom;
}

void debugger::bloom() {
    if (!bloomm) return;
    bloomm->active = !bloomm->active;
    if (blom) blom->text = bloomm->active ? "True" : "False";
}

void debugger::allother() {
    if (Volume) Volume->setEnabled(!Volume->enabled());
}

void debugger::renderres() {
    RenderSettings& render = pipelineAsset();
    float scale = render.renderScale();
    // Steps from 1 to 0.8 to 1.4 and back to 1; a scale outside this cycle also goes to 1.
    float next = near(scale, 1.0f) ? 0.8f : near(scale, 0.8f) ? 1.4f : 1.0f;
    render.setRenderScale(next);
    std::ostringstream text;
    text << render.renderScale();
    if (rr) rr->text = text.str();
}

void debugger::depthopqaue() {
    RenderSettings& render = pipelineAsset();
    // Any distance other than 30, not just 0, becomes 30.
    render.setShadowDistance(near(render.shadowDistance(), kShadowMetres) ? 0 : kShadowMetres);
}

void debugger::tree() {
    toggle(trees);
}

void debugger::terr() {
    toggle(terrain);
}

void debugger::gras() {
    toggle(grasses);
}

void debugger::srpbatcher() {
    RenderSettings& render = pipelineAsset();
    render.batching = !render.batching;
}

}  // namespace ob::game
