// The frame never waits on the network: main-thread time of a frame (the scene's tick with the
// network queue's drain) while the live server is killed and restarted every second, against
// the same scene offline in the same run. Frames are paced at 60 per second, as the game's.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "../tests/fixtures/socketio/NodeServer.h"
#include "../tests/platform/services_TempDataDir.h"
#include "TimesReporter.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/net/MainThreadQueue.h"
#include "platform/net/SocketIoClient.h"
#include "services/DailyManager.h"
#include "services/NetworkClient.h"

namespace {

constexpr int kFrames = 600;  // ten seconds

struct FrameTimes {
  double meanMs = 0, p99Ms = 0, maxMs = 0;
  int connects = 0;
};

// Each call builds a fresh scene in its own temporary data folder, so the flapping and offline
// runs share no saved state. Only the tick is timed; the sleep before it is left out.
FrameTimes RunFrames(const std::string& url, bool offline) {
  QuillTest::TempDataDir data;
  auto scene = std::make_unique<Platform::Scene>();
  scene->MakeCurrent();
  scene->AddHook(Platform::FramePhase::Input, [](float) { Platform::Net::MainQueue().Drain(); });
  auto* managers = scene->CreateRoot("managers");
  managers->AddComponent<DailyManager>();
  auto* network = managers->AddComponent<NetworkClient>();
  network->connectionString = url;
  network->offline = offline;
  // Start-up work falls in this untimed tick. `manager` is looked at only after it and may still
  // be null, in which case `connects` stays 0.
  scene->Tick(1.0f / 60);
  FrameTimes result;
  if (network->manager) network->manager->OnConnect([&] { ++result.connects; });

  std::vector<double> ms;
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) {
    // The deadline advances from the previous deadline, not from now, so one slow frame does not
    // shift the rest: after an overrun the sleeps return at once until the pace is caught up.
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
    auto start = std::chrono::steady_clock::now();
    scene->Tick(1.0f / 60);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // The scene goes first, then whatever is still queued is dropped, so no leftover callback runs
  // in the next call's scene or reaches this call's `result`.
  scene.reset();
  Platform::Net::MainQueue().Clear();
  double sum = 0;
  for (double m : ms) sum += m;
  result.meanMs = sum / ms.size();
  std::sort(ms.begin(), ms.end());
  // With 600 sorted samples the index is 600 * 99 / 100 = 594, which leaves five slower frames
  // above it.
  result.p99Ms = ms[ms.size() * 99 / 100];
  result.maxMs = ms.back();
  return result;
}

}  // namespace

int main() {
  Platform::Log::SetEcho(false);
  QuillTest::NodeServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "the socket.io server did not start: %s\n", server.Error().c_str());
    return 1;
  }
  // Every restart reuses this port, so the client's URL stays valid.
  const int port = server.Port();
  const std::string url = server.Url();

  std::atomic<bool> flapping{true};
  std::atomic<int> restarts{0};
  std::thread flapper([&] {
    while (flapping) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      // Looked at again after the sleep, so the server is not killed once the measured run is
      // over.
      if (!flapping) break;
      server.Kill();
      if (server.Start({}, port)) ++restarts;
    }
  });
  FrameTimes flap = RunFrames(url, false);
  flapping = false;
  // Joined before the offline run, so no restart loads the machine while the baseline is taken.
  flapper.join();
  FrameTimes offline = RunFrames(url, true);

  std::printf("frames at 60/s, offline:          mean %.4f ms, p99 %.4f ms, max %.4f ms\n", offline.meanMs,
              offline.p99Ms, offline.maxMs);
  std::printf("server restarted every second:    mean %.4f ms, p99 %.4f ms, max %.4f ms (%d restarts, %d connects)\n",
              flap.meanMs, flap.p99Ms, flap.maxMs, restarts.load(), flap.connects);
  std::printf("flapping / offline mean: %.2fx; frame p99 %.4f ms (target < 0.5 ms)\n", flap.meanMs / offline.meanMs,
              flap.p99Ms);
}
