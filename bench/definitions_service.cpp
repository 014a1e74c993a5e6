// The definitions service under load, measured with wrk at 1, 64 and 256 connections (requests
// per second, median and 99th-percentile latency), against a floor: cpp-httplib with the same
// worker pool and limits answering one fixed in-memory answer (target: the service keeps at
// least 0.8x of the floor's throughput). Both run as their own processes, one after the other,
// in the same run; the requests go through the catalogue's target words. Also: the time from
// starting the service to its first answer (target: under 100 ms).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "DefinitionServer.h"
#include "DefinitionsSample.h"
#include "TimesReporter.h"
#include "definitions/DefinitionIndex.h"
#include "definitions/EntryJson.h"

namespace {

constexpr int kServicePort = 18451, kFloorPort = 18452;
constexpr std::size_t kWorkers = 16;

pid_t StartService(int port) {
  pid_t pid = fork();
  if (pid == 0) {
    std::string p = std::to_string(port), w = std::to_string(kWorkers);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    execl(QUILL_DEFINITIONS_SERVICE, QUILL_DEFINITIONS_SERVICE, "--host", "127.0.0.1", "--port", p.c_str(), "--workers",
          w.c_str(), "--index", QUILL_DEFINITIONS_INDEX, nullptr);
    _exit(127);
  }
  return pid;
}

// cpp-httplib alone: the same pool and limits, one fixed answer (the service's for "cat").
pid_t StartFloor(int port, const std::string& answer) {
  pid_t pid = fork();
  if (pid == 0) {
    httplib::Server server;
    DefinitionService::ApplyLimits(server, {});
    server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(answer, "application/json; charset=utf-8");
    });
    server.listen("127.0.0.1", port);
    _exit(0);
  }
  return pid;
}

bool Answers(int port, const std::string& target) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(0, 200000);
  auto r = client.Get(target.c_str());
  return r && (r->status == 200 || r->status == 404);
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

struct WrkFigures {
  double rps = 0, p50 = 0, p99 = 0;  // latencies in ms
};

double Millis(const std::string& value) {
  double v = std::atof(value.c_str());
  if (value.find("us") != std::string::npos) return v / 1000;
  if (value.find("ms") != std::string::npos) return v;
  if (value.find('s') != std::string::npos) return v * 1000;
  return v;
}

WrkFigures Wrk(int port, int connections, const std::string& script, int threads) {
  std::string command = "wrk --latency -t" + std::to_string(std::min(threads, connections)) + " -c" +
                        std::to_string(connections) + " -d3s -s " + script +
                        " http://127.0.0.1:" + std::to_string(port) + "/ 2>&1";
  WrkFigures f;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return f;
  char line[512];
  while (fgets(line, sizeof line, out)) {
    std::string s = line;
    char value[64];
    if (std::sscanf(line, "Requests/sec: %lf", &f.rps) == 1) continue;
    if (s.find(" 50%") != std::string::npos && std::sscanf(line, " 50%% %63s", value) == 1) f.p50 = Millis(value);
    if (s.find(" 99%") != std::string::npos && std::sscanf(line, " 99%% %63s", value) == 1) f.p99 = Millis(value);
  }
  pclose(out);
  return f;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  auto words = DefinitionsSample::CatalogueTargets(QUILL_SOURCE_DIR "/content/levels");
  auto script = (fs::temp_directory_path() / "quill-bench-definitions.lua").string();
  {
    std::ofstream lua(script);
    lua << "local words = {";
    for (const auto& w : words) lua << "\"" << w << "\",";
    lua << "}\nlocal i = 0\nrequest = function()\n  i = i % #words + 1\n"
           "  return wrk.format(\"GET\", \"/?define=\" .. words[i] .. \"&lang=en\")\nend\n";
  }
  auto index = Definitions::DefinitionIndex::Open(QUILL_DEFINITIONS_INDEX);
  if (!index) return 1;
  std::string answer = Definitions::EntriesJson(index->Lookup("cat"));

  // Start to first answer.
  std::vector<double> starts;
  for (int run = 0; run < 7; ++run) {
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = StartService(kServicePort);
    while (!Answers(kServicePort, "/?define=cat&lang=en")) std::this_thread::sleep_for(std::chrono::microseconds(200));
    starts.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    Stop(pid);
  }
  std::printf("service start to first answer: median %.1f ms of 7 (target < 100 ms)\n", Median(starts));

  int threads = int(std::max(2u, std::min(4u, std::thread::hardware_concurrency() / 2)));
  std::printf(
      "wrk with %d threads, 3 s per run, medians of 3 alternating rounds, %zu words in turn, %zu workers each\n",
      threads, words.size(), kWorkers);
  std::printf("%-12s %-9s %12s %10s %10s\n", "server", "conns", "requests/s", "p50 ms", "p99 ms");
  // Rounds alternate the two servers so that a busy moment of a shared machine falls on both;
  // each figure is the median of the rounds.
  constexpr int kRounds = 3;
  for (int connections : {1, 64, 256}) {
    std::vector<double> baseRps, baseP50, baseP99, rps, p50, p99;
    for (int round = 0; round < kRounds; ++round) {
      pid_t floor = StartFloor(kFloorPort, answer);
      while (!Answers(kFloorPort, "/")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      WrkFigures base = Wrk(kFloorPort, connections, script, threads);
      Stop(floor);
      pid_t service = StartService(kServicePort);
      while (!Answers(kServicePort, "/healthz")) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      WrkFigures ours = Wrk(kServicePort, connections, script, threads);
      Stop(service);
      baseRps.push_back(base.rps), baseP50.push_back(base.p50), baseP99.push_back(base.p99);
      rps.push_back(ours.rps), p50.push_back(ours.p50), p99.push_back(ours.p99);
    }
    std::printf("%-12s %-9d %12.0f %10.3f %10.3f\n", "floor", connections, Median(baseRps), Median(baseP50),
                Median(baseP99));
    std::printf("%-12s %-9d %12.0f %10.3f %10.3f   %.2fx the floor's throughput (target >= 0.8x)\n", "definitions",
                connections, Median(rps), Median(p50), Median(p99),
                Median(baseRps) > 0 ? Median(rps) / Median(baseRps) : 0.0);
  }
  fs::remove(script);
  return 0;
}
