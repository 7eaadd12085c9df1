// The player's end-of-mission clip goes through the game's music player: at a
// death and at a win it sounds on the music player's jingle source, the one that
// survives scene loads, and not on the player's own hurt source.
#include <gtest/gtest.h>

#include "game/stage/BGMPlayer.h"
#include "platform/save/SaveStore.h"
#include "player/PlayerRig.h"

namespace ob::game {
namespace {

class MissionEndMusicTest : public test::PlayerRig {
  protected:
    MissionEndMusicTest() {
        save::configure(save::defaultConfig());
        BGMPlayer::thisone.reset();
        BGMPlayer::no = 0;
    }
    ~MissionEndMusicTest() override { BGMPlayer::thisone.reset(); }

    // The music player as every scene builds it: music on its object, jingles on
    // its child. The first one lives on through the later loads.
    static void addMusicPlayer(Scene& s) {
        GameObject& music = s.create("BGMPlayer");
        music.addComponent<AudioSource>();
        s.create("Jingles", &music).addComponent<AudioSource>();
        music.addComponent<BGMPlayer>();
    }
};

TEST_F(MissionEndMusicTest, DeathAndWinClipsPlayOnTheMusicPlayersJingleSource) {
    for (bool die : {true, false}) {
        build(addMusicPlayer);
        frames(3);
        ASSERT_TRUE(BGMPlayer::thisone && BGMPlayer::thisone->childAud);
        AudioSource* jingles = BGMPlayer::thisone->childAud.get();
        jingles->stop();  // the survivor may still sound the last case's clip
        log::Capture capture;
        hud->gameOver(die);
        frames(2);
        EXPECT_EQ(player->getComponent<PlayerMovementScript>(), nullptr) << "the end ran";
        EXPECT_TRUE(jingles->isPlaying()) << (die ? "death" : "win");
        EXPECT_FALSE(hitSrc->isPlaying()) << (die ? "death" : "win");
        EXPECT_FALSE(capture.has("Missing music player.")) << (die ? "death" : "win");
    }
}

TEST_F(MissionEndMusicTest, WithoutAMusicPlayerTheClipIsStillHeardOnThePlayer) {
    build();
    frames(3);
    log::Capture capture;
    hud->gameOver(true);
    frames(2);
    EXPECT_TRUE(capture.has("Missing music player."));
    EXPECT_TRUE(hitSrc->isPlaying());
}

}  // namespace
}  // namespace ob::game
