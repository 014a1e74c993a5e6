#pragma once
// Shared machinery of the game's two singleton component templates: one live instance per
// type, found by searching the scene when asked for before it registered itself.
#include <cctype>
#include <string>
#include <typeinfo>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace Platform {

template <class T, bool kLogWhenMissing>
class SingletonBase : public Component {
 public:
  static T* Instance() {
    if (T* live = instance_.Get()) return live;
    if (Scene* scene = Scene::Current()) {
      if (T* found = scene->FindComponent<T>(true)) {
        instance_ = found->template WeakAs<T>();
        return found;
      }
    }
    if constexpr (kLogWhenMissing)
      Log::Warning("[SingletonComponent] Returning null instance for component of type " + TypeLabel() + ".");
    return nullptr;
  }
  static bool Exists() { return instance_.Get() != nullptr; }

 protected:
  // Call from the creation step of the derived component.
  void RegisterInstance() {
    T* self = static_cast<T*>(this);
    T* live = instance_.Get();
    if (live && live != self) {
      Log::Warning("[SingletonComponent] Instance already set for type " + TypeLabel());
      return;
    }
    instance_ = this->template WeakAs<T>();
  }
  void OnCreate() override { RegisterInstance(); }

 private:
  static std::string TypeLabel() {
    std::string n = typeid(T).name();
    // Itanium names: strip the length prefixes for a readable label.
    std::string out, cur;
    for (size_t i = 0; i < n.size();) {
      if (std::isdigit(static_cast<unsigned char>(n[i]))) {
        size_t len = 0;
        while (i < n.size() && std::isdigit(static_cast<unsigned char>(n[i]))) len = len * 10 + (n[i++] - '0');
        cur = n.substr(i, len);
        i += len;
      } else {
        ++i;
      }
    }
    return cur.empty() ? n : cur;
  }
  static inline Weak<T> instance_;
};

}  // namespace Platform
