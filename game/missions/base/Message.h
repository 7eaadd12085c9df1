#pragma once
// A dialogue box. Showing its object pauses the game (time scale 0), blurs the view
// and types the next line out in real time while the line's voice plays; OK closes
// it and lets the game run again, replay types a finished line once more.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace ob {
class AudioSource;
class PostProcessVolume;
struct DepthOfField;
struct PostProcessProfile;
namespace ui {
class Text;
}
}  // namespace ob

namespace ob::game {

struct dialogue {
    std::string text;
    AudioClipPtr sound;
};

class Message : public Component {
  public:
    // ---- settings ----
    Ref<PostProcessVolume> vol;  // its depth of field is the blur
    Ref<ui::Text> text;
    Ref<AudioSource> ads;  // the message's own source when not set
    std::vector<dialogue> Dialogue;

    // ---- state ----
    DepthOfField* blur = nullptr;
    int curdg = 0;  // the line shown next

    static constexpr double kTypingDelay = 0.7;  // real seconds before the first letter
    static constexpr double kLetterSeconds = 0.035;

    // Buttons.
    void ok();
    void replay();

    bool typing() const { return typing_; }

    void onEnable() override;
    void onDisable() override;

  private:
    Sequence typeLine();
    void setBlur(bool on);

    std::shared_ptr<PostProcessProfile> profile_;  // keeps `blur` valid
    bool typing_ = false;
    bool paused_ = false;  // this message holds the time scale at 0
};

}  // namespace ob::game
