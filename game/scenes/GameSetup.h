#pragma once
// What the executable asks of the game: register scenes and templates, pick the
// first scene, and say how the run ended.
#include <string>

#include "platform/core/Engine.h"

namespace ob::game {

struct GameSetup {
    std::string startScene;  // name or build index; empty: the boot scene
    bool autoplay = false;
    int autoplayMission = -1;
    bool untilMissionEnd = false;
    bool campaign = false;   // the bot plays the whole story from the boot scene
    std::string difficulty;  // the campaign's: "easy", "med" or "hard"; empty: the saved one
};

// Registers every scene and template and loads the first scene (see findScene for
// the names it takes). A start past the main menu first writes the first-run
// records that are missing, and a mission scene becomes "curlvl". False (after one
// line on stderr) when the start scene does not exist.
bool installGame(Engine& engine, const GameSetup& setup);

// The process exit status for the run that just ended: 0 normally; with
// --until-mission-end it first prints the line "result: won|died|timeout
// scene=N wave=W gold=G kills=K headshots=H seconds=S" and returns 0 for a won
// mission, 10 for a death and 4 when the run stopped before the mission ended.
// A campaign prints each mission's result line as it ends and, last, "campaign:
// complete|stuck|timeout missions=M deaths=D gold=G diamonds=X unlocked=U
// seconds=S", and returns 0 complete, 10 stuck (a mission lost three times), 4
// timeout.
int exitStatus(const Engine& engine);

}  // namespace ob::game
