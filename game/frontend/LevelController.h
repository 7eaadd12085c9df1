#pragma once
// Mission select, a panel of the main menu: story or survival mode, seven entries
// (training, the five story missions and one more body that survival hides), the
// chosen mission's title and briefing or why it is locked. The choice is written
// at once: the mode to "survival", the scene to play to "curlvl" (entry + 5).
#include <string>
#include <vector>

#include "game/scenes/SceneIndex.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ob::game {

class LevelController : public Component {
  public:
    // Scene references.
    std::vector<std::string> storydesc;        // briefing of story entry k at k
    std::vector<std::string> survivaldesc;     // briefing of survival entry k at k - 1
    std::vector<std::string> lvlname;          // title of survival entry k at k
    std::vector<Ref<GameObject>> storyselimg;  // selection marker per entry
    std::vector<Ref<GameObject>> modselimg;    // selection marker per mode (0 story, 1 survival)
    Ref<GameObject> contbtn;
    std::vector<Ref<ui::Image>> lvlbg;   // highlight behind each entry
    std::vector<Ref<ui::Image>> modebg;  // highlight behind each mode
    std::vector<Ref<ui::Image>> msbg;    // body of each entry
    Ref<ui::Text> dectxt;
    Ref<ui::Text> nametxt;
    std::vector<Ref<ui::Text>> mtxts;       // label of each entry
    std::vector<Ref<GameObject>> lockimgs;  // padlock per entry, shown while it is locked

    // State.
    int curselected = 0;
    int preselected = 0;
    int curmod = 0;
    int premod = 0;

    // Mode and entry buttons.
    void Selectmode(int i);
    void SelectLvl(int lvl);

    // The texts of an entry, as the panel shows them.
    static std::string lockedText(int lvl, bool survival);
    static bool isLocked(int unlockedLevels, int lvl) { return unlockedLevels < lvl; }

    void start() override;
    void update() override;

  private:
    Sequence fadeOutEntry(int x);
    Sequence fadeOutMode(int x);
    void showBriefing(int lvl, bool survival);
};

}  // namespace ob::game
