#pragma once
// The game controller's configuration numbers and names with their defaults in one place. The
// controller takes them through SetSettings, which checks each one as it comes in.
#include <string>

namespace Tessary {

struct GameControllerSettings {
  // Save id of the progress section and base name of the legacy progress file; never "save".
  std::string saveFileName = "save";
  // Path of the dictionary (one word per line) and of the blocked-word list.
  std::string wordFile;
  std::string blockedWordsFile;
  // The app's version text, handed to analytics.
  std::string appVersion = "1.0";
  // A new player's balances.
  int coinsToStart = 500;
  int hintsToStart = 5;
  int picksToStart = 3;
  int multiHintsToStart = 2;
  int multiPicksToStart = 1;
  // Coins won for levels and extra words are multiplied by this (1 or more).
  int coinsMultiplier = 1;
  // Prices of the utilities, in coins, when nothing of the kind is stored.
  int coinCostPerHint = 10;
  int coinCostPerTargetHint = 25;
  int coinCostPerMultiHint = 50;
  int coinCostPerTargetMultiHint = 100;
  // Letters a multi-hint reveals (1 or more).
  int numToShowForMultiHint = 5;
  bool debugDisableLocking = false;  // unused: locking always applies
};

// `settings` with every out-of-range value logged and replaced by its default.
GameControllerSettings ValidatedSettings(GameControllerSettings settings);

}  // namespace Tessary
