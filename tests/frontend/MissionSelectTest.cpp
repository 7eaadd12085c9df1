/*
 * Checks the mission selection panel: which entries are locked, what the briefing says in story
 * and survival mode, and how highlights move. The fixture saves the unlocked level, builds a panel
 * of parallel lists with one item per entry, and lets LevelController start on it. The tests then
 * call Selectmode and SelectLvl and read the texts, colours, markers and the stored mission
 * number. The highest unlocked entry is the saved number itself, so 0 opens only training.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "game/frontend/LevelController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ob::game {
namespace {

constexpr int kEntries = 7;

class MissionSelectTest : public test::FrontendFixture {
  protected:
    // A panel with seven entries, two modes and plain texts as scene data.
    void open(int unlocked) {
        // Saved before the scene loads, because the controller reads the progress when it starts.
        store().save(keys::unlockedlevels, unlocked);
        store().save(keys::survival, false);
        loadScene([this](Scene& s) {
            GameObject& root = s.create("Panel");
            LevelController& c = root.addComponent<LevelController>();
            for (int i = 0; i < kEntries; ++i) {
                c.storydesc.push_back("story " + std::to_string(i));
                c.lvlname.push_back("title " + std::to_string(i));
                auto image = [&](std::string name, float alpha) {
                    ui::Image& img = s.create(name, &root).addComponent<ui::Image>();
                    // The tint is not black, so a black body later proves that the controller
                    // darkened a locked entry.
                    img.color = Vec4{0.2f, 0.3f, 0.4f, alpha};
                    return Ref<ui::Image>(img);
                };
                // Only entry 0 starts lit and marked, matching the entry that is selected on
                // opening.
                c.lvlbg.push_back(image("light" + std::to_string(i), i == 0 ? 1 : 0));
                c.msbg.push_back(image("body" + std::to_string(i), 1));
                c.mtxts.push_back(&s.create("label", &root).addComponent<ui::Text>());
                GameObject& marker = s.create("marker" + std::to_string(i), &root);
                marker.setActive(i == 0);
                c.storyselimg.push_back(&marker);
                c.lockimgs.push_back(&s.create("lock" + std::to_string(i), &root));
            }
            // Three texts serve entries 1 to 3, so the text for an entry sits one index lower:
            // entry 1 shows "survive 1" from index 0.
            for (int k = 1; k <= 3; ++k) c.survivaldesc.push_back("survive " + std::to_string(k));
            for (int m = 0; m < 2; ++m) {
                ui::Image& img = s.create("mode", &root).addComponent<ui::Image>();
                img.color = Vec4{1, 1, 1, m == 0 ? 1 : 0};
                c.modebg.push_back(&img);
                c.modselimg.push_back(&s.create("modemarker", &root));
            }
            c.dectxt = &s.create("dec", &root).addComponent<ui::Text>();
            c.nametxt = &s.create("name", &root).addComponent<ui::Text>();
            c.contbtn = &s.create("continue", &root);
            select = &c;
        });
        frames(1);
    }
    int curlvl() { return engine->prefs().getInt(keys::curlvl); }

    LevelController* select = nullptr;
};

TEST_F(MissionSelectTest, OpeningMarksLockedEntriesAndPointsAtTraining) {
    // The old value 9 must be overwritten: opening selects entry 0, which is stored as 0 + 5 = 5.
    engine->prefs().setInt(keys::curlvl, 9);
    open(0);
    EXPECT_EQ(curlvl(), 5);
    EXPECT_EQ(select->mtxts[0]->text, "");
    // Entry 0 can never be locked, so the loop starts at 1 and label 0 keeps its own empty text.
    for (int i = 1; i < kEntries; ++i) {
        EXPECT_EQ(select->mtxts[i]->text, "???");
        EXPECT_EQ(Vec3(select->msbg[i]->color), Vec3(0));
        EXPECT_EQ(select->lvlbg[i]->color.a, 0);
    }
}

TEST_F(MissionSelectTest, PadlocksAndGreyedLabelsMarkExactlyTheLockedEntries) {
    // The values cover both ends and the middle. With 3, entries 0 to 3 are open and 4 to 6 carry
    // padlocks and faded labels.
    for (int unlocked : {0, 3, 6}) {
        SCOPED_TRACE(unlocked);
        open(unlocked);
        for (int i = 0; i < kEntries; ++i) {
            bool locked = i > unlocked;
            EXPECT_EQ(select->lockimgs[i]->activeSelf(), locked) << i;
            EXPECT_EQ(select->mtxts[i]->color.a < 1, locked) << i;
        }
    }
}

TEST_F(MissionSelectTest, TextsAcrossModesAndUnlockLevels) {
    struct Case {
        int unlocked;
        int mode;
        int entry;
        const char* title;
        const char* text;
        bool canContinue;
    };
    // A locked text names the entry just before the chosen one. With 2 unlocked, story entry 4
    // asks for mission 3; with 1 unlocked, survival entry 3 asks for mission 2. Where the entry
    // before is 0, the text says training instead of a number.
    const Case cases[] = {
        {0, 0, 0, "Mission Briefing", "story 0", true},
        {0, 0, 1, "Mission Briefing", "Complete Training To Unlock.", false},
        {2, 0, 4, "Mission Briefing", "Complete Mission 3 To Unlock.", false},
        {2, 0, 2, "Mission Briefing", "story 2", true},
        {0, 1, 1, "title 1", "Complete Training In Story Mode To Unlock.", false},
        {1, 1, 1, "title 1", "survive 1", true},
        {1, 1, 3, "title 3", "Complete Mission 2 In Story Mode To Unlock.", false},
        {6, 1, 3, "title 3", "survive 3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " " + std::to_string(c.mode) + " " +
                     std::to_string(c.entry));
        open(c.unlocked);
        // The mode has to come first, because changing it moves the selection to that mode's first
        // entry and would undo an earlier choice.
        select->Selectmode(c.mode);
        select->SelectLvl(c.entry);
        EXPECT_EQ(select->nametxt->text, c.title);
        EXPECT_EQ(select->dectxt->text, c.text);
        EXPECT_EQ(select->contbtn->activeSelf(), c.canContinue);
        EXPECT_EQ(curlvl(), c.entry + 5);  // written for locked entries too
        EXPECT_EQ(store().load<bool>(keys::survival), c.mode == 1);
    }
}

TEST_F(MissionSelectTest, SurvivalHidesTheStoryOnlyBodies) {
    open(6);
    select->Selectmode(1);
    // Survival offers only entries 1 to 3, so training and the last three bodies are switched off.
    for (int i : {0, 4, 5, 6}) EXPECT_FALSE(select->msbg[i]->gameObject().activeSelf()) << i;
    for (int i : {1, 2, 3}) EXPECT_TRUE(select->msbg[i]->gameObject().activeSelf()) << i;
    // Entry 0 is not available in survival, so the selection moves to 1; going back to story
    // returns it to 0.
    EXPECT_EQ(select->curselected, 1);
    EXPECT_EQ(select->modebg[0]->color.a, 0);
    select->Selectmode(0);
    EXPECT_TRUE(select->msbg[6]->gameObject().activeSelf());
    EXPECT_EQ(select->curselected, 0);
}

TEST_F(MissionSelectTest, HighlightsFadeBetweenEntries) {
    open(6);
    select->SelectLvl(3);
    // Long enough for entry 3 to light up fully, so that the next selection starts a complete fade
    // in both directions.
    seconds(1.5);
    ASSERT_GE(select->lvlbg[3]->color.a, 1);
    select->SelectLvl(2);
    // The number is stored at once, 2 + 5 = 7, and the markers switch at once too; only the lights
    // take time.
    EXPECT_EQ(curlvl(), 7);
    EXPECT_FALSE(select->storyselimg[3]->activeSelf());
    EXPECT_TRUE(select->storyselimg[2]->activeSelf());
    seconds(0.5);
    // Halfway through a fade of about one second both lights are near 0.5, and the limits leave
    // 0.1 on each side.
    EXPECT_LT(select->lvlbg[3]->color.a, 0.6f);
    EXPECT_GT(select->lvlbg[2]->color.a, 0.4f);
    seconds(1);
    // Inequalities are used because the last frame step may carry the alpha slightly past 0 or 1.
    EXPECT_LE(select->lvlbg[3]->color.a, 0);
    EXPECT_GE(select->lvlbg[2]->color.a, 1);
}

TEST_F(MissionSelectTest, ReselectingAnEntryKeepsItsMarkerAndLight) {
    open(6);
    select->SelectLvl(2);
    seconds(1.5);
    // Old and new entry are the same here, so switching off the old marker and fading the old
    // light must not win over the new selection.
    select->SelectLvl(2);
    seconds(0.5);
    EXPECT_TRUE(select->storyselimg[2]->activeSelf());
    EXPECT_GE(select->lvlbg[2]->color.a, 1);
}

}  // namespace
}  // namespace ob::game
