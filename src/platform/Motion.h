#pragma once
// The player's "reduce motion" choice, read by every effect that moves things for show: shakes,
// wobbles, particles and flights. With it on they give way to short fades, so each event still
// shows, and nothing on screen jumps, spins or flies.
namespace Platform::Motion {

bool Reduced();                 // whether the player asked for less motion
void SetReduced(bool reduced);  // set from the player's settings

// How long a fade that stands in for a motion lasts.
inline constexpr float kStandInFade = 0.2f;

}  // namespace Platform::Motion
