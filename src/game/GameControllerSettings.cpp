// Checks the controller's settings as they come in: a value out of range is logged and the
// default kept, so a bad scene set-up cannot give negative prices or a zero multiplier.
#include "game/GameControllerSettings.h"

#include "platform/Log.h"

namespace Tessary {

namespace {

// Changes the value in place and accepts one equal to the lowest. The fallback is not checked
// itself, so a default must already meet its own bound. With lowest 0 and fallback 10, a price of
// -3 becomes 10 while 0 stays.
void KeepAtLeast(int& value, int lowest, int fallback, const char* name) {
  if (value >= lowest) return;
  // The warning quotes the rejected number, so it has to be built before the value is overwritten.
  Platform::Log::Warning(std::string("[GameController] ") + name + " " + std::to_string(value) + " is below " +
                         std::to_string(lowest) + "; keeping " + std::to_string(fallback));
  value = fallback;
}

}  // namespace

// Takes the settings by value, so the caller's struct keeps its numbers and only the returned copy
// is corrected.
GameControllerSettings ValidatedSettings(GameControllerSettings settings) {
  // Filled by the member initialisers in the header, so a default changed there becomes the
  // fallback here too.
  const GameControllerSettings defaults;
  KeepAtLeast(settings.coinsToStart, 0, defaults.coinsToStart, "coinsToStart");
  KeepAtLeast(settings.hintsToStart, 0, defaults.hintsToStart, "hintsToStart");
  KeepAtLeast(settings.picksToStart, 0, defaults.picksToStart, "picksToStart");
  KeepAtLeast(settings.multiHintsToStart, 0, defaults.multiHintsToStart, "multiHintsToStart");
  KeepAtLeast(settings.multiPicksToStart, 0, defaults.multiPicksToStart, "multiPicksToStart");
  KeepAtLeast(settings.coinsMultiplier, 1, defaults.coinsMultiplier, "coinsMultiplier");
  KeepAtLeast(settings.coinCostPerHint, 0, defaults.coinCostPerHint, "coinCostPerHint");
  KeepAtLeast(settings.coinCostPerTargetHint, 0, defaults.coinCostPerTargetHint, "coinCostPerTargetHint");
  KeepAtLeast(settings.coinCostPerMultiHint, 0, defaults.coinCostPerMultiHint, "coinCostPerMultiHint");
  KeepAtLeast(settings.coinCostPerTargetMultiHint, 0, defaults.coinCostPerTargetMultiHint,
              "coinCostPerTargetMultiHint");
  // ShowMultiHint pays before it reveals, so a count of 0 would charge the player and show
  // nothing.
  KeepAtLeast(settings.numToShowForMultiHint, 1, defaults.numToShowForMultiHint, "numToShowForMultiHint");
  // SaveFilePath builds the file name from this id; an empty one would leave just ".json".
  if (settings.saveFileName.empty()) {
    Platform::Log::Warning("[GameController] An empty saveFileName; keeping \"" + defaults.saveFileName + "\"");
    settings.saveFileName = defaults.saveFileName;
  }
  return settings;
}

}  // namespace Tessary
