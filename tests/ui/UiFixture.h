#pragma once
// A headless engine with the UI system and one scene holding a canvas, plus
// helpers that press, move and lift fingers for one frame each.
#include <functional>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/EngineFixture.h"

namespace ob::test {

class UiFixture : public EngineFixture {
  protected:
    // A 1920 x 1080 screen: canvas units are screen pixels unless a test resizes it.
    explicit UiFixture(Vec2 screen = {1920, 1080}) {
        engine->setScreenSize(screen);
        ui = &engine->addSystem<ui::UiSystem>(*engine);
        engine->input().setBindings(navigationKeys());
        loadScene([this](Scene& s) { canvas = &ui::createCanvas(s, "Canvas"); });
    }

    // Arrows and W A S D move the selection, Space submits (Return always does).
    static InputBindings navigationKeys() {
        InputBindings b;
        b.axes = {{"Horizontal", {"a", "left"}, {"d", "right"}, "leftx"},
                  {"Vertical", {"s", "down"}, {"w", "up"}, "lefty"}};
        b.buttons = {{"Submit", {"space"}, "a"}};
        return b;
    }

    Scene& scene() { return *engine->activeScene(); }
    GameObject& root() { return canvas->gameObject(); }

    // One frame whose input poll does `poll`.
    void frameWith(std::function<void(Input&)> poll) {
        engine->setInputPoller(std::move(poll));
        frames(1);
        engine->setInputPoller({});
    }
    void down(int id, Vec2 p) {
        frameWith([=](Input& in) { in.pointerDown(id, p); });
    }
    void move(int id, Vec2 p) {
        frameWith([=](Input& in) { in.pointerMove(id, p); });
    }
    void up(int id, Vec2 p) {
        frameWith([=](Input& in) { in.pointerUp(id, p); });
    }
    void tap(int id, Vec2 p) {
        down(id, p);
        up(id, p);
    }
    float axis(const char* name) { return engine->input().virtualAxis(name); }

    ui::UiSystem* ui = nullptr;
    ui::Canvas* canvas = nullptr;
};

}  // namespace ob::test
