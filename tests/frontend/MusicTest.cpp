/*
 * Verifies that one music player lives on across scenes and obeys the saved music setting. The
 * player is reached through the static BGMPlayer::thisone, which the shared fixture resets before
 * each test.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "platform/audio/AudioSource.h"

namespace ob::game {
namespace {

class MusicTest : public test::FrontendFixture {
  protected:
    // The sources on the object and its child exist before BGMPlayer is added, so it can find
    // both.
    static void musicPlayer(Scene& s) {
        GameObject& player = s.create("BGMPlayer");
        player.addComponent<AudioSource>();
        s.create("Jingles", &player).addComponent<AudioSource>();
        player.addComponent<BGMPlayer>();
    }
};

TEST_F(MusicTest, FirstPlayerSurvivesLaterScenesPlayers) {
    engine->registerScene(0, "First", musicPlayer);
    engine->registerScene(1, "Second", musicPlayer);
    engine->loadScene(0);
    BGMPlayer* first = BGMPlayer::thisone.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->thisAud);
    ASSERT_TRUE(first->childAud);
    AudioSource* music = first->thisAud.get();

    engine->loadScene(1);
    frames(2);
    EXPECT_EQ(BGMPlayer::thisone.get(), first);
    EXPECT_EQ(first->thisAud.get(), music);
    EXPECT_EQ(engine->findObjectsOfType<BGMPlayer>().size(), 1u);
    // Both players were counted, although the second one is gone.
    EXPECT_EQ(BGMPlayer::no, 2);
}

TEST_F(MusicTest, MusicSwitchedOffStopsEvenANewClip) {
    settings off;
    // A bgm value of 1 means music off; the default settings further down turn it on again.
    off.bgm = 1;
    store().save(keys::setting, off);
    engine->registerScene(0, "First", musicPlayer);
    engine->loadScene(0);
    AudioSource& music = *BGMPlayer::thisone->thisAud;
    music.setClip(AudioClip::silence("menu", 10));
    music.play();
    BGMPlayer::checkBGM();
    EXPECT_FALSE(music.isPlaying());

    store().save(keys::setting, settings{});
    BGMPlayer::checkBGM();
    EXPECT_TRUE(music.loop());
}

}  // namespace
}  // namespace ob::game
