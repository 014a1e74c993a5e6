/*
 * Forwards a component's requests to its owning object and that object's scene, and applies the
 * enabled switch. Routines and delayed calls are held by the scene under this component, so they
 * can be stopped as a group. The plain accessors follow the owner without a check, so they need an
 * attached component.
 */
#include "platform/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Platform {

RectTransform& Component::rectTransform() const { return owner_->rect(); }
Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->MarkLayoutDirty();
  if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return;
  if (enabled) {
    owner_->CreateAndEnable(this);
  } else if (enableNotified_) {
    // Cleared before OnDisable runs, so code called from there finds the notice already settled.
    // Routines stop first too.
    enableNotified_ = false;
    scene().StopRoutinesOf(this);
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return scene().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) {
  if (owner_) scene().StopRoutine(handle);
}
void Component::StopAllRoutines() {
  if (owner_) scene().StopRoutinesOf(this);
}
bool Component::IsRoutineRunning(RoutineHandle handle) const { return owner_ && scene().IsRoutineRunning(handle); }

void Component::Invoke(std::function<void()> fn, float delay) {
  scene().DelayedCall(
      delay,
      [this, fn = std::move(fn)] {
        // Checked when the delay ends, because a destroyed component stays in memory until the
        // frame finishes.
        if (!destroyed_ && owner_ && !owner_->IsDestroyed()) fn();
      },
      life_.Token(), this);
}
void Component::CancelInvokes() { scene().CancelDelayedCallsOf(this); }

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // Keeps what follows the last "::", so "Platform::Mask" becomes "Mask".
  auto pos = out.rfind("::");
  return pos == std::string::npos ? out : out.substr(pos + 2);
}

}  // namespace Platform
