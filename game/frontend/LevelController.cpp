/*
 * Runs the mission-select panel: picking a mode or an entry changes the texts, markers and
 * continue button, and stores the choice at once. Selectmode saves the mode and then calls
 * SelectLvl, which reads it back from the store, so the save has to come first. Highlights are
 * split between two mechanisms: update brightens the current entry and mode, while sequences dim
 * the ones just left. Both sides compare against curselected and curmod, which are therefore set
 * before a fade is started.
 */
#include "game/frontend/LevelController.h"

#include <algorithm>

#include "game/records/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/save/SaveStore.h"

namespace ob::game {
namespace {

// Survival runs only the night city, the forest and the car chase: these bodies hide.
constexpr int kStoryOnlyEntries[] = {0, 4, 5, 6};
constexpr float kLockedLabelAlpha = 0.5f;  // a locked entry's "???" reads as greyed out

// Out-of-range indices give null, so a list shorter than the number of entries just leaves that
// part of the panel untouched.
template <class T>
T* at(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].get() : nullptr;
}

const std::string* textAt(const std::vector<std::string>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

void setShown(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

std::string LevelController::lockedText(int lvl, bool survival) {
    // Entry 3 names mission 2 as the one to finish; entries 0 and 1 fall through to the training
    // text.
    if (lvl >= 2) {
        std::string mission = "Complete Mission " + std::to_string(lvl - 1);
        return mission + (survival ? " In Story Mode To Unlock." : " To Unlock.");
    }
    return survival ? "Complete Training In Story Mode To Unlock." : "Complete Training To Unlock.";
}

void LevelController::start() {
    engine().prefs().setInt(keys::curlvl, kFirstMissionScene);
    int unlocked = save::store().load<int>(keys::unlockedlevels);
    for (int i = 0; i < static_cast<int>(lockimgs.size()); ++i)
        setShown(at(lockimgs, i), isLocked(unlocked, i));
    for (int i = 0; i < static_cast<int>(mtxts.size()); ++i) {
        // With 2 levels unlocked, entries 0 to 2 keep their look and entries 3 and up are masked.
        if (i <= unlocked) continue;
        if (ui::Text* label = at(mtxts, i)) {
            label->text = "???";
            label->setAlpha(kLockedLabelAlpha);
        }
        if (ui::Image* body = at(msbg, i)) body->color = Vec4{0, 0, 0, body->color.a};
        if (ui::Image* light = at(lvlbg, i)) light->setAlpha(0);
    }
}

void LevelController::update() {
    float dt = Time::deltaTime();
    // Alpha grows by the frame time, so a full fade in takes about one second.
    if (ui::Image* light = at(lvlbg, curselected); light && light->color.a < 1)
        light->setAlpha(light->color.a + dt);
    if (ui::Image* light = at(modebg, curmod); light && light->color.a < 1)
        light->color = Vec4{1, 1, 1, light->color.a + dt};
}

Sequence LevelController::fadeOutEntry(int x) {
    while (true) {
        ui::Image* light = at(lvlbg, x);
        // Reselecting the entry ends its fade; otherwise this loop would subtract what update adds
        // and the highlight would stall.
        if (!light || light->color.a <= 0 || x == curselected) break;
        light->setAlpha(light->color.a - Time::deltaTime());
        co_await nextFrame();
    }
}

Sequence LevelController::fadeOutMode(int x) {
    while (true) {
        ui::Image* light = at(modebg, x);
        if (!light || light->color.a <= 0 || x == curmod) break;
        light->color = Vec4{1, 1, 1, light->color.a - Time::deltaTime()};
        co_await nextFrame();
    }
}

void LevelController::Selectmode(int i) {
    premod = curmod;
    curmod = i;
    if (i != premod) startSequence("fadeMode", fadeOutMode(premod));
    // Hide before show: when the same mode is picked again both calls hit one marker, and it must
    // end up visible.
    setShown(at(modselimg, premod), false);
    setShown(at(modselimg, curmod), true);

    bool survival = i == 1;
    save::store().save(keys::survival, survival);
    for (int entry : kStoryOnlyEntries)
        if (ui::Image* body = at(msbg, entry)) body->gameObject().setActive(!survival);
    if (survival) {
        // Clears the story highlight outright; a fade still running on it stops at its alpha test.
        if (ui::Image* storyLight = at(modebg, 0)) storyLight->color = Vec4{1, 1, 1, 0};
        // Entry 0 is hidden in survival, so the selection starts at 1.
        SelectLvl(1);
    } else {
        SelectLvl(0);
    }
}

void LevelController::showBriefing(int lvl, bool survival) {
    // Survival briefings start at entry 1: entry 3 reads index 2, while entry 0 would read -1 and
    // get the warning and an empty text.
    const std::string* briefing = survival ? textAt(survivaldesc, lvl - 1) : textAt(storydesc, lvl);
    if (!briefing) log::warning("LevelController", "Missing briefing.");
    if (dectxt) dectxt->text = briefing ? *briefing : std::string{};
}

void LevelController::SelectLvl(int lvl) {
    preselected = curselected;
    curselected = lvl;
    const save::SaveStore& store = save::store();
    bool survival = store.load<bool>(keys::survival);
    if (nametxt) {
        const std::string* title = textAt(lvlname, lvl);
        nametxt->text = survival ? (title ? *title : std::string{}) : "Mission Briefing";
    }
    bool locked = isLocked(store.load<int>(keys::unlockedlevels), lvl);
    if (locked) {
        if (dectxt) dectxt->text = lockedText(lvl, survival);
    } else {
        showBriefing(lvl, survival);
    }
    setShown(contbtn.get(), !locked);

    if (curselected != preselected) startSequence("fadeEntry", fadeOutEntry(preselected));
    setShown(at(storyselimg, preselected), false);
    setShown(at(storyselimg, curselected), true);
    // Written for a locked entry too: its continue button is hidden, so it cannot start.
    engine().prefs().setInt(keys::curlvl, lvl + kFirstMissionScene);
}

}  // namespace ob::game
