// The definitions service as a client sees it: answers, refusals, its log and its stop.
#include <gtest/gtest.h>

#include <httplib.h>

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
