// The definitions service as a client sees it: answers, refusals, stalled clients, its log and
// its stop.
#include <gtest/gtest.h>

#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>

#include "definitions/ServiceProcess.h"
#include "platform/Json.h"

using QuillTest::ServiceProcess;

namespace {

struct Answer {
  int status = 0;
  std::string body;
};

Answer Get(const ServiceProcess& service, const std::string& target) {
  httplib::Client client("127.0.0.1", service.Port());
  client.set_read_timeout(5, 0);
  auto result = client.Get(target.c_str());
  if (!result) return {};
  return {result->status, result->body};
}

}  // namespace

TEST(DefinitionService, AnswersAWordWithTheJsonLayoutTheGameReads) {
  ServiceProcess service;
  ASSERT_NE(service.Port(), 0);
  Answer answer = Get(service, "/?define=cats&lang=en");
  EXPECT_EQ(answer.status, 200);
  auto json = Platform::JsonValue::Parse(answer.body);
  ASSERT_TRUE(json && json->IsArray());
  Platform::JsonValue entry = json->At(0);
  EXPECT_EQ(entry["word"].AsString(), "cats");
  EXPECT_EQ(entry["phonetic"].AsString(), "kˈæts");
  EXPECT_TRUE(entry["origin"].AsString().starts_with("AS. cat"));
  ASSERT_EQ(entry["meaning"].Keys(), (std::vector<std::string>{"noun", "verb"}));
  Platform::JsonValue first = entry["meaning"]["noun"].At(0);
  EXPECT_EQ(first["definition"].AsString(), "plural of cat");
  Platform::JsonValue guy = entry["meaning"]["noun"].At(2);
  EXPECT_EQ(guy["example"].AsString(), "a nice guy");
  EXPECT_EQ(guy["synonyms"].At(1).AsString(), "hombre");
  // Asked again in another case, the answer (now kept from the first time) is the same.
  Answer again = Get(service, "/?define=CATS&lang=en");
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body, answer.body);

  EXPECT_EQ(Get(service, "/healthz").status, 200);
  Answer unknown = Get(service, "/?define=zzzq&lang=en");
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.body, "[]");
}

TEST(DefinitionService, RequestsThatFailTheChecksGet400AndAnEmptyArray) {
  ServiceProcess service;
  ASSERT_NE(service.Port(), 0);
  const std::string longest(64, 'a');
  for (const std::string& query : std::vector<std::string>{
           "/", "/?define=cat", "/?lang=en", "/?define=&lang=en", "/?define=cat&lang=fr", "/?define=cat&lang=EN",
           "/?define=cat&lang=en&lang=fr", "/?define=cat&define=dog&lang=en", "/?define=c%20t&lang=en",
           "/?define=cat%00&lang=en", "/?define=caf%C3%A9&lang=en", "/?define=123&lang=en", "/?define=--&lang=en",
           "/?define=a%2Fb&lang=en", "/?define=cat;rm&lang=en", "/?define=" + longest + "a&lang=en"}) {
    Answer answer = Get(service, query);
    EXPECT_EQ(answer.status, 400) << query;
    EXPECT_EQ(answer.body, "[]") << query;
  }
  // The longest word accepted is looked up (and is unknown).
  EXPECT_EQ(Get(service, "/?define=" + longest + "&lang=en").status, 404);
  EXPECT_EQ(Get(service, "/?define=O%27clock&lang=en").status, 200);
  // Oversized requests are refused before they reach the lookup.
  EXPECT_EQ(Get(service, "/?define=" + std::string(10000, 'a') + "&lang=en").status, 414);
  httplib::Client client("127.0.0.1", service.Port());
  auto posted = client.Post("/?define=cat&lang=en", std::string(4096, 'x'), "text/plain");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 413);
}

TEST(DefinitionService, LogsOneLinePerRequestAndStopsCleanlyOnSigterm) {
  ServiceProcess service;
  ASSERT_NE(service.Port(), 0);
  Get(service, "/?define=cat&lang=en");
  Get(service, "/?define=c%0At&lang=en");  // a line break in the word must not start a line of its own
  Get(service, "/healthz");
  EXPECT_EQ(service.Stop(), 0);
  std::string log = service.Output();
  int lines = 0;
  for (std::size_t at = 0; (at = log.find("\n[definitions] GET", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 3) << log;
  EXPECT_NE(log.find("define=cat status=200"), std::string::npos) << log;
  EXPECT_NE(log.find("define=c?t status=400"), std::string::npos) << log;
  EXPECT_NE(log.find("[definitions] stopped"), std::string::npos) << log;
}

namespace {

using Clock = std::chrono::steady_clock;

// A raw connection to the service that sends only what it is given.
class RawClient {
 public:
  RawClient(int port, const std::string& bytes) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
  }
  ~RawClient() { ::close(fd_); }
  bool Connected() const { return connected_; }
  // Seconds from `start` until the service closed the connection or sent something; waits at
  // most three seconds.
  double SecondsUntilEnded(Clock::time_point start) const {
    pollfd p{fd_, POLLIN, 0};
    ::poll(&p, 1, 3000);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  // What the service sent before it closed the connection (waits at most a second).
  std::string Received() const {
    std::string out;
    char buffer[512];
    pollfd p{fd_, POLLIN, 0};
    for (ssize_t n; ::poll(&p, 1, 1000) == 1 && (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;)
      out.append(buffer, std::size_t(n));
    return out;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

}  // namespace

TEST(DefinitionService, DropsClientsThatStallWhileAnsweringOthers) {
  ServiceProcess service({"--keep-alive-seconds", "1", "--read-timeout-ms", "300"});
  ASSERT_NE(service.Port(), 0);
  const auto start = Clock::now();
  RawClient silent(service.Port(), "");
  RawClient halfway(service.Port(), "GET /?define=cat&lang=en HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  ASSERT_TRUE(silent.Connected() && halfway.Connected());
  // Each holds one of the four workers; the others answer meanwhile.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Get(service, "/?define=cat&lang=en").status, 200);
  // A request that stops part-way is refused after the read time-out; a connection that sends
  // nothing is closed unanswered after the wait for its first request. Neither ends earlier.
  double halfwayEnded = halfway.SecondsUntilEnded(start);
  EXPECT_GE(halfwayEnded, 0.29);
  EXPECT_LT(halfwayEnded, 0.9);
  EXPECT_TRUE(halfway.Received().starts_with("HTTP/1.1 400 "));
  double silentEnded = silent.SecondsUntilEnded(start);
  EXPECT_GE(silentEnded, 0.99);
  EXPECT_LT(silentEnded, 2.5);
  EXPECT_EQ(silent.Received(), "");
  EXPECT_EQ(Get(service, "/?define=cat&lang=en").status, 200);
}

TEST(DefinitionService, ARequestRefusedPartWayIsLoggedWithoutATimeOfItsOwn) {
  // One worker: the refused request follows an answered one on the same thread.
  ServiceProcess service({"--workers", "1", "--read-timeout-ms", "100", "--keep-alive-seconds", "1"});
  ASSERT_NE(service.Port(), 0);
  EXPECT_EQ(Get(service, "/?define=cat&lang=en").status, 200);
  RawClient halfway(service.Port(), "GET /?define=dog&lang=en HTTP/1.1\r\n");
  EXPECT_TRUE(halfway.Received().starts_with("HTTP/1.1 400 "));
  service.Stop();
  EXPECT_NE(service.Output().find("define=dog status=400 bytes=0 time=- "), std::string::npos) << service.Output();
}
