#pragma once
// The system's requests to stop (Ctrl+C, a termination request), seen as a flag the main loop
// polls, so they can take the same way out as closing the window.
namespace Platform::Os {

// While one lives, SIGINT and SIGTERM set the stop flag instead of ending the process; the
// handlers that were there before come back when it goes.
class StopSignals {
 public:
  StopSignals();  // also clears the flag
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // A stop was asked for (stays set).
  static bool Requested();
  // A stop was asked for since the last call (clears it).
  static bool Take();

 private:
  void (*previousInt_)(int) = nullptr;
  void (*previousTerm_)(int) = nullptr;
};

}  // namespace Platform::Os
