#include "services/DailyManager.h"

DailyManager* DailyManager::instance = nullptr;

void DailyManager::OnCreate() { instance = this; }

void DailyManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}
