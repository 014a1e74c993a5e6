#pragma once
// Tests only: makes AppStorage's writes fail at a chosen step. No source in src/ includes this
// header but AppStorage.cpp (the layer check refuses any other), so the game cannot reach it.
namespace Platform {

class AppStorageTesting {
 public:
  // The step of the next WriteText calls that fails, as a full disk or a crash at that moment
  // would. Steps after the rename cannot undo it, so a directory sync failure leaves the new
  // content in place (and is logged as a warning).
  enum class FailurePoint { None, CreateTemporary, Write, SyncFile, Close, Rename, SyncDirectory };
  static void SetFailurePoint(FailurePoint point);
};

}  // namespace Platform
