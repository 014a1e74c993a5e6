// Event round trip (emit "echo", the server answers with the same arguments) of our socket
// client over the upgraded WebSocket, against the reference npm socket.io-client on the same
// server in the same run. Our time runs from Emit on the main thread to the handler, through
// the network thread and the main loop's queue.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "../tests/fixtures/socketio/NodeServer.h"
#include "TimesReporter.h"
#include "platform/Json.h"
#include "platform/net/MainThreadQueue.h"
#include "platform/net/SocketIoClient.h"

namespace {

using Platform::JsonValue;
using Platform::Net::MainThreadQueue;
using Platform::Net::SocketIoClient;

constexpr int kTrips = 2000;

struct Echoer {
  MainThreadQueue queue;
  std::unique_ptr<SocketIoClient> client;
  int answers = 0;

  explicit Echoer(const std::string& url) {
    Platform::Net::SocketOptions o;
    o.url = url;
    client = std::make_unique<SocketIoClient>(o, queue);
    client->On("echo", [this](const JsonValue&) { ++answers; });
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client->GetState() != SocketIoClient::State::Connected && std::chrono::steady_clock::now() < end) {
      queue.Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // One round trip; the main loop spins on its queue as a frame loop would, only faster.
  void Trip(int n) {
    int before = answers;
    JsonValue payload = JsonValue::Object();
    payload.Set("n", n).Set("text", "hello");
    client->Emit("echo", JsonValue::Array().Append(payload));
    while (answers == before) {
      queue.Drain();
      std::this_thread::yield();
    }
  }
};

std::unique_ptr<Echoer> gEchoer;

void BM_OurRoundTrip(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) gEchoer->Trip(n++);
}
BENCHMARK(BM_OurRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(kTrips);

// Median microseconds of our client over `trips` round trips.
double OurMedianUs(int trips) {
  std::vector<double> us;
  for (int i = 0; i < trips; ++i) {
    auto start = std::chrono::steady_clock::now();
    gEchoer->Trip(i);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(us);
}

JsonValue ReferenceClient(const std::string& modules, const std::string& url, int trips) {
  std::string command = "NODE_PATH='" + modules + "' node '" + std::string(QUILL_SOURCE_DIR) +
                        "/tests/fixtures/socketio/client.js' '" + url + "' " + std::to_string(trips);
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char chunk[512];
  while (std::fgets(chunk, sizeof chunk, pipe)) out += chunk;
  ::pclose(pipe);
  auto parsed = JsonValue::Parse(out.substr(0, out.find('\n')));
  return parsed ? *parsed : JsonValue();
}

}  // namespace

int main(int argc, char** argv) {
  QuillTest::NodeServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "the socket.io server did not start: %s\n", server.Error().c_str());
    return 1;
  }
  gEchoer = std::make_unique<Echoer>(server.Url());
  if (gEchoer->client->GetState() != SocketIoClient::State::Connected) {
    std::fprintf(stderr, "our client did not connect\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::string error;
  const std::string modules = QuillTest::InstallSocketIoFixture(QUILL_SOURCE_DIR, QUILL_BINARY_DIR, error);
  // Alternating rounds, so a busy moment of the machine falls on both.
  std::vector<double> ours, theirs;
  std::string theirTransport;
  for (int round = 0; round < 3; ++round) {
    ours.push_back(OurMedianUs(kTrips));
    JsonValue ref = ReferenceClient(modules, server.Url(), kTrips);
    if (ref["medianUs"].IsNumber()) theirs.push_back(ref["medianUs"].AsDouble());
    theirTransport = ref["transport"].AsString();
  }
  if (theirs.empty()) {
    std::fprintf(stderr, "the reference client did not run\n");
    return 1;
  }
  const double our = Median(ours), their = Median(theirs);
  std::printf("event round trip over %s, median of %d: ours %.1f us, socket.io-client (%s) %.1f us\n",
              gEchoer->client->Transport().c_str(), kTrips, our, theirTransport.c_str(), their);
  std::printf("ratio ours / socket.io-client: %.2fx (target at most 1.0x)\n", our / their);
  gEchoer.reset();
  benchmark::Shutdown();
}
