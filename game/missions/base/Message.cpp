#include "game/missions/base/Message.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Text.h"

namespace ob::game {

namespace {

// Bytes of the UTF-8 character starting with `lead`, so typing never shows half a letter.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void Message::onEnable() {
    if (curdg < 0 || curdg >= static_cast<int>(Dialogue.size())) {
        // Shown once more than it has lines: close again rather than pause for nothing.
        log::warning("Message", "No dialogue line left to show.");
        gameObject().setActive(false);
        return;
    }
    if (!ads) ads = gameObject().getComponent<AudioSource>();
    if (!blur && vol) {
        profile_ = vol->sharedProfile();
        if (profile_) blur = &profile_->depthOfField;
    }
    setBlur(true);
    Time::setTimeScale(0);
    paused_ = true;
    startSequence("typing", typeLine());
}

void Message::onDisable() {
    typing_ = false;
    // Hidden some other way than OK: never leave the game frozen behind it.
    if (paused_) {
        setBlur(false);
        Time::setTimeScale(1);
        paused_ = false;
    }
}

Sequence Message::typeLine() {
    typing_ = true;
    const dialogue& line = Dialogue[curdg];
    if (text) text->text.clear();
    co_await waitReal(kTypingDelay);
    if (ads && line.sound) ads->playOneShot(line.sound);
    std::size_t shown = 0;
    while (text && shown < line.text.size()) {
        co_await waitReal(kLetterSeconds);
        shown = std::min(line.text.size(),
                         shown + utf8Length(static_cast<unsigned char>(line.text[shown])));
        text->text = line.text.substr(0, shown);
    }
    typing_ = false;
}

void Message::ok() {
    ++curdg;
    setBlur(false);
    Time::setTimeScale(1);
    paused_ = false;
    gameObject().setActive(false);
}

void Message::replay() {
    if (typing_ || !gameObject().activeInHierarchy()) return;
    startSequence("typing", typeLine());
}

void Message::setBlur(bool on) {
    if (blur) blur->active = on;
}

}  // namespace ob::game
