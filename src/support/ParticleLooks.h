#pragma once
// The game's particle effects by id: what plays when a letter is revealed, a word is found,
// coins are paid or a level is finished. The ParticleManager builds one template per entry.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/ParticleSettings.h"

namespace ParticleLooks {

// Ids the game plays.
inline constexpr std::string_view kHint = "hint";                       // one letter revealed: a soft puff
inline constexpr std::string_view kPick = "pick";                       // a picked tile: a pop in its colour
inline constexpr std::string_view kMultiHint = "multi-hint";            // several letters: ripples
inline constexpr std::string_view kMultiPick = "multi-pick";            // a whole word: gold twinkles
inline constexpr std::string_view kWordFound = "word-found";            // little stars
inline constexpr std::string_view kCoins = "coins";                     // spinning coins that hop and fall
inline constexpr std::string_view kLevelComplete = "levelled-up";       // confetti shower for a finished level
inline constexpr std::string_view kLetterSelected = "letter-selected";  // glow under a letter (loops)
inline constexpr std::string_view kHelpGlow = "help-glow";              // pulsing ring on a highlight (loops)
inline constexpr std::string_view kDailyReward = "daily-reward";        // colourful star burst

// Every effect, in a stable order.
const std::vector<std::pair<std::string, Platform::ParticleSettings>>& All();
// The effect of `id`, or null.
const Platform::ParticleSettings* Find(std::string_view id);

}  // namespace ParticleLooks
