// The dialogue message: pausing, real-time typing with its voice, OK and replay.
#include "missions/nightcity/NightCityFixture.h"
#include "platform/core/Log.h"

namespace ob::game::test {
namespace {

// Counts game time the way a mission's spawner waits.
class GameClock : public Component {
  public:
    // Grows by one per second of game time, so it stands still while the time scale is 0.
    int ticks = 0;
    void start() override { startSequence(tick()); }
    Sequence tick() {
        for (;;) {
            co_await wait(1.0);
            ++ticks;
        }
    }
};

class MessageBox : public ob::test::EngineFixture {
  protected:
    // Wires the message completely while its object is still off, so that the first show() finds
    // the text, the volume and both lines in place.
    MessageBox() {
        engine->addSystem<AudioSystem>(*engine);
        loadScene([this](Scene& s) {
            clock = &s.create("Clock").addComponent<GameClock>();
            volume = &s.create("Post").addComponent<PostProcessVolume>();
            GameObject& box = s.create("Message");
            box.addComponent<AudioSource>();
            message = &box.addComponent<Message>();
            message->vol = volume;
            message->text = &s.create("Line", &box).addComponent<ui::Text>();
            message->Dialogue = {{"Hold the street.", AudioClip::silence("voice_a", 1.0)},
                                 {"Night falls.", AudioClip::silence("voice_b", 1.0)}};
            box.setActive(false);
        });
    }
    // The time scale is static: a test that ends with the message open would otherwise hand a
    // frozen clock to the next one.
    ~MessageBox() override { Time::setTimeScale(1); }

    // Switching the object on is what presents a line; there is no separate call for it.
    void show() { message->gameObject().setActive(true); }
    const std::string& shown() const { return message->text->text; }
    // 0.7 s before the voice, then a letter every 35 ms, which at 60 frames a second
    // comes every third frame (a wait resumes in the first frame past its end).
    static double typingSeconds(const std::string& line) { return 0.7 + 0.05 * line.size() + 0.1; }

    GameClock* clock = nullptr;
    PostProcessVolume* volume = nullptr;
    Message* message = nullptr;
};

TEST_F(MessageBox, PausesEveryGameTimeWaitUntilOk) {
    // Stopping halfway between two ticks keeps frame rounding out of the counts: 2 now, and 3
    // after one more second of running time.
    seconds(2.5);
    EXPECT_EQ(clock->ticks, 2);
    show();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(volume->profile().depthOfField.active);
    seconds(10);
    EXPECT_EQ(clock->ticks, 2);  // the mission stands still behind the message
    EXPECT_EQ(shown(), "Hold the street.");

    message->ok();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(volume->profile().depthOfField.active);
    EXPECT_FALSE(message->gameObject().activeSelf());
    seconds(1.0);
    EXPECT_EQ(clock->ticks, 3);
}

TEST_F(MessageBox, TypesInRealTimeWithTheLinesVoice) {
    show();
    auto* voice = message->gameObject().getComponent<AudioSource>();
    // 0.6 s lies inside the 0.7 s lead-in and 0.8 s just past it, so the voice has begun but only
    // a few of the 16 letters can be out.
    seconds(0.6);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(voice->isPlaying());
    seconds(0.2);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_TRUE(message->typing());
    EXPECT_LT(shown().size(), std::string("Hold the street.").size());
    EXPECT_EQ(shown(), std::string("Hold the street.").substr(0, shown().size()));
    seconds(typingSeconds("Hold the street."));
    EXPECT_EQ(shown(), "Hold the street.");
    EXPECT_FALSE(message->typing());
}

TEST_F(MessageBox, ReplayIsIgnoredWhileTypingAndRetypesAFinishedLine) {
    show();
    seconds(1.0);
    std::string partial = shown();
    // Without any letters yet, the size comparison below would hold even if replay() had started
    // the line over.
    ASSERT_FALSE(partial.empty());
    message->replay();
    frames(1);
    EXPECT_GE(shown().size(), partial.size());  // typing went on, not over

    seconds(typingSeconds("Hold the street."));
    ASSERT_EQ(shown(), "Hold the street.");
    message->replay();
    // The old text goes within the replay() call itself, before any frame runs.
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(message->typing());
    seconds(typingSeconds("Hold the street."));
    EXPECT_EQ(shown(), "Hold the street.");
    EXPECT_EQ(Time::timeScale(), 0);  // still open
}

TEST_F(MessageBox, EachShowingPresentsTheNextLineAndAnExtraShowingClosesAtOnce) {
    show();
    seconds(typingSeconds("Hold the street."));
    // ok() also hides the box, so the next show() is a fresh activation and moves on to the second
    // line.
    message->ok();
    show();
    seconds(typingSeconds("Night falls."));
    EXPECT_EQ(shown(), "Night falls.");
    message->ok();

    // Both lines are confirmed by now. The capture starts here so that it counts just the warning
    // of this third showing.
    log::Capture capture;
    show();
    EXPECT_FALSE(message->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(capture.count("No dialogue line left to show."), 1);
}

TEST_F(MessageBox, HidingItWithoutOkNeverLeavesTheGameFrozen) {
    show();
    seconds(1);
    // Hides the box without ok(), as a scene change or another script might; time and blur must
    // still come back.
    message->gameObject().setActive(false);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(volume->profile().depthOfField.active);
    EXPECT_EQ(message->curdg, 0);  // the line was not confirmed: it shows again next time
}

}  // namespace
}  // namespace ob::game::test
