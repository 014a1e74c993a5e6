#pragma once
// Decides when the daily reward opens: the live server has invited it and the device clock has
// passed the stored due time; after a claim it stores the next due time and tells the server.
#include "platform/Component.h"

class DailyManager : public Platform::Component {
 public:
  static DailyManager* instance;

  // The server has invited a daily reward since the last tick.
  bool tryReceiveDaily = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
