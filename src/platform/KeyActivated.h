#pragma once
// A control other than a Button that the keyboard can focus: Enter or Space on it calls
// ActivateByKey (a switch flips, for example). Buttons need nothing: the keyboard presses them
// the way a tap does.
namespace Platform {

class KeyActivated {
 public:
  virtual ~KeyActivated() = default;
  virtual void ActivateByKey() = 0;  // does what a tap on the control would
};

}  // namespace Platform
