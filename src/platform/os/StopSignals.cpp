/*
 * Turns SIGINT and SIGTERM into one process-wide atomic flag, which the constructor clears before
 * installing the handler.
 */
#include "platform/os/StopSignals.h"

#include <atomic>
#include <csignal>

namespace Platform::Os {
namespace {

std::atomic<bool> g_stopRequested{false};

extern "C" void OnStopSignal(int) { g_stopRequested.store(true); }

}  // namespace

StopSignals::StopSignals() {
  g_stopRequested.store(false);
  previousInt_ = std::signal(SIGINT, OnStopSignal);
  previousTerm_ = std::signal(SIGTERM, OnStopSignal);
}

StopSignals::~StopSignals() {
  // SIG_ERR means installing the handler failed and no earlier one was returned, so the default is
  // set instead.
  std::signal(SIGINT, previousInt_ == SIG_ERR ? SIG_DFL : previousInt_);
  std::signal(SIGTERM, previousTerm_ == SIG_ERR ? SIG_DFL : previousTerm_);
}

bool StopSignals::Requested() { return g_stopRequested.load(); }

bool StopSignals::Take() { return g_stopRequested.exchange(false); }

}  // namespace Platform::Os
