#pragma once
// The concrete dictionaries scene data uses. Sprites are named images here, so a sprite key is
// the sprite's name. The level organiser keeps its own per-destination map of level files.
#include <string>

#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/Weak.h"
#include "support/SerializedDictionary.h"

namespace Platform {
class ParticleSystem;
}

using StringIntDict = SerializedDictionary<std::string, int>;
using StringStringDict = SerializedDictionary<std::string, std::string>;
using SpriteObjectDict = SerializedDictionary<std::string, Platform::Weak<Platform::GameObject>>;
// Particle id -> the template system that plays it.
using ParticleDict = SerializedDictionary<std::string, Platform::Weak<Platform::ParticleSystem>>;
// Reward key -> the recipe of its display object.
using RewardTemplateDict = SerializedDictionary<std::string, Platform::Prefab>;
