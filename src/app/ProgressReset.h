#pragma once
// "Reset progress": the player starts again as a new player. The current save and flags are
// first written and kept aside under dated names in the data folder (nothing is lost by a slip
// of the finger), then the next start of the game finds a fresh save. The sound switches, a
// bought removal of ads and the answer to the advertising consent question are the player's
// choices, not progress, and stay.
#include <string>

namespace Fernwick {
class SaveManager;
}

namespace Quill {

// Keeps the copies aside, writes the fresh save and ends this run of the game (the caller's
// loop then starts a new one: see TakeRestartRequest). Returns the name of the save's copy, or
// "" (logged, nothing reset) when the copy could not be made.
std::string ResetProgress(Fernwick::SaveManager& saves, long long unixTime);

// Asks the caller's loop to start a new run once this one ends (a change of the look does).
void RequestRestart();
// True once after a reset or another change asked for the game to start again; clears the request.
bool TakeRestartRequest();

}  // namespace Quill
