#pragma once
// The game's one music player. The first scene that holds one keeps it across
// every later load; the players of scenes loaded afterwards remove themselves, so
// the music never doubles and never restarts on a scene change by itself. Scenes
// set the music on `thisAud` (clip and volume) and then run checkBGM.
#include "game/player/PlayerContracts.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace ob::game {

class BGMPlayer : public Component, public MusicPlayer {
  public:
    static inline Ref<BGMPlayer> thisone;  // the surviving player
    static inline int no = 0;              // music players created so far

    Ref<AudioSource> thisAud;   // looping music, on the player's own object
    Ref<AudioSource> childAud;  // one-shot jingles, on its first child

    // Applies the saved music choice: "setting".bgm other than 0 stops the music,
    // 0 (re)plays the current clip, looping, from the start. Before any scene has
    // set a clip there is no music to apply it to, and it does nothing.
    static void checkBGM();
    // Plays `clip` once on the surviving player's jingle source.
    static void playAud(const AudioClipPtr& clip);
    // Plays `clip` once on this player's jingle source (the player's death clip
    // finds the music player this way).
    void playOnce(const AudioClipPtr& clip) override;

    void awake() override;
    void start() override;

  private:
    Sequence checkAfterStart();
};

// The music player every scene holds ("BGMPlayer" with its "Jingles" child); only
// the first one created lives on.
void addMusicPlayer(Scene& scene);

}  // namespace ob::game
