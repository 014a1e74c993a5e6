#pragma once
// Settings that layout reads and that code sets as plain fields (a group's spacing, a text's
// font size). The layout pass asks each watched component whether they changed since it last
// asked, so setting a field re-lays out like any other change while a still frame does nothing.
namespace Platform {

class LayoutSettings {
 public:
  virtual ~LayoutSettings() = default;
  // True when the settings differ from the previous call (and on the first call).
  virtual bool LayoutSettingsChanged() = 0;
};

// The last seen values of a component's settings (a std::array or std::tuple of them).
template <class T>
class SettingsMemo {
 public:
  bool Changed(const T& now) {
    if (seen_ && now == last_) return false;
    seen_ = true;
    last_ = now;
    return true;
  }

 private:
  T last_{};
  bool seen_ = false;
};

}  // namespace Platform
