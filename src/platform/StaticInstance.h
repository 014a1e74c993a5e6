#pragma once
// The game's second singleton idiom, for the components reached through a plain static
// `instance` (the daily reward, the live connection, particles, the tutorials and popups that
// answer global requests, the music chain, the advertisements, the definitions): the latest made is the one reached,
// and it is cleared when that one goes. Scene-wide services that must stay unique (one manager, found by searching the
// scene when asked before they exist) use Tessary::SingletonComponent or Fernwick::SingletonComponent instead
// (platform/SingletonBase.h).
//
//   class DailyManager : public Platform::Component, public Platform::StaticInstance<DailyManager>
//   void DailyManager::OnCreate() { TakeInstance(); }
//   void DailyManager::OnDestroy() { ReleaseInstance(); }
namespace Platform {

template <class T>
class StaticInstance {
 public:
  // The latest live instance, or null.
  static inline T* instance = nullptr;

 protected:
  // Makes this object the one reached (from its creation step).
  void TakeInstance() { instance = static_cast<T*>(this); }
  // Clears the instance when it is this object (from its destroy step).
  void ReleaseInstance() {
    if (instance == static_cast<T*>(this)) instance = nullptr;
  }
};

}  // namespace Platform
