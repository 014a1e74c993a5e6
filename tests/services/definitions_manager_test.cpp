// The definitions manager against the real definitions service, a scripted server that answers
// badly, and no server at all.
#include <gtest/gtest.h>

#include "definitions/ServiceProcess.h"
#include "platform/Log.h"
#include "platform/net/HttpClient.h"
#include "services/WordDefinitionManager.h"
#include "support/LocalHttpServer.h"

using QuillTest::LocalHttpServer;
using QuillTest::NetLoop;
using QuillTest::RawServer;
using QuillTest::ServiceProcess;

namespace {

// Puts one manager component in a scene of its own loop. Answers are taken in while the loop runs,
// so a test can look at the state between a request and its answer simply by not running the loop
// yet. The loop is declared first because the constructor builds the component in its scene.
struct Manager {
  NetLoop loop;
  WordDefinitionManager* manager = nullptr;
  explicit Manager(const std::string& url, const std::string& localIndex = "") {
    manager = loop.scene.CreateObject("definitions")->AddComponent<WordDefinitionManager>();
    manager->serverUrl = url;
    manager->localIndexPath = localIndex;
    manager->requestTimeoutMs = 2000;
  }
  // False means the loop gave up with the fetching still under way, so callers assert on it before
  // they read any text.
  bool Cache(const std::vector<std::string>& words) {
    manager->CacheLevelWords(words, "en");
    return loop.RunUntil([&] { return !manager->cachingWords; });
  }
};

// The search resumes one character after each hit, so overlapping hits count too: "aa" in "aaa"
// gives 2.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Cuts each origin from its size tag through the end of its line. The + 1 takes the newline as
// well, so "a\n<size=48>Origin: x\nb" becomes "a\nb" with no blank line left to upset a
// comparison.
std::string WithoutOrigins(std::string text) {
  for (std::size_t at; (at = text.find("<size=48>Origin:")) != std::string::npos;)
    text.erase(at, text.find('\n', at) - at + 1);
  return text;
}

// One service for the whole run: starting and stopping it for every test costs seconds.
ServiceProcess& Service() {
  // Built on the first call, so a filtered run whose tests do not ask for the service does not
  // start one; destroyed when the program exits.
  static ServiceProcess service;
  return service;
}

}  // namespace

TEST(WordDefinitions, ATapWhileFetchingShowsLoadingThenFillsInWithoutASecondTap) {
  Manager d(Service().BaseUrl());
  d.manager->CacheLevelWords({"cat", "walked"}, "en");
  // The loop has not run since the request, so this tap finds the fetching under way. It is
  // remembered in loadAfterCaching and the text stays empty for now.
  d.manager->Ping({"cat"});
  EXPECT_TRUE(d.manager->cachingWords);
  EXPECT_TRUE(d.manager->loadAfterCaching);
  EXPECT_EQ(d.manager->ShownText(), "");
  // There is no second Ping: the remembered one has to load the text when the fetching ends, and
  // clear its flag.
  ASSERT_TRUE(d.loop.RunUntil([&] { return !d.manager->cachingWords; }));
  EXPECT_FALSE(d.manager->loadAfterCaching);
  const std::string& text = d.manager->ShownText();
  EXPECT_TRUE(
      text.starts_with("<size=100>cat</size>\n<size=48>Phonetic:</size> <size=32>kˈæt</size>\n"
                       "<size=48>Origin:</size> <size=32>AS. cat;"))
      << text;
  // Eight noun senses, then the verb's, numbered on through the entry.
  EXPECT_NE(text.find("<size=35>1. (noun) </size>\n<size=40>Definition:</size> <size=30>feline mammal"),
            std::string::npos);
  EXPECT_NE(text.find("<size=35>9. (verb) </size>\n"), std::string::npos);
  EXPECT_NE(text.find("<size=40>Example:</size> <size=30>a nice guy</size>\n"
                      "<size=40>Synonyms:</size> <size=30>guy, hombre, bozo</size>\n"),
            std::string::npos);
  EXPECT_LT(d.loop.longestFrameMs, 50) << "a request held a frame";
}

TEST(WordDefinitions, CrossingWordsShowTheFirstWordsTextAndSwitchToTheOther) {
  Manager d(Service().BaseUrl());
  ASSERT_TRUE(d.Cache({"walked", "saw"}));
  // The words were cached in the opposite order, so this shows that loadedWords, and the text
  // shown first, follow the tap and not the cache.
  d.manager->Ping({"saw", "walked"});
  EXPECT_EQ(d.manager->loadedWords, (std::vector<std::string>{"saw", "walked"}));
  const std::string saw = d.manager->ShownText();
  // Two entries: the noun and verb "saw", and the past form of "see"; one header and one
  // phonetic line, the meanings numbered from 1 in each entry.
  EXPECT_EQ(Count(saw, "<size=100>saw</size>"), 1);
  EXPECT_EQ(Count(saw, "Phonetic:"), 1);
  EXPECT_EQ(Count(saw, "<size=35>1. ("), 2);
  EXPECT_NE(saw.find("<size=35>1. (verb) </size>\n<size=40>Definition:</size> <size=30>past form of see</size>"),
            std::string::npos);
  // The index counts in loadedWords, where 1 is "walked".
  d.manager->LoadData(1);
  EXPECT_TRUE(d.manager->ShownText().starts_with("<size=100>walked</size>\n"));
  EXPECT_NE(d.manager->ShownText().find("<size=30>past tense of walk</size>"), std::string::npos);
}

TEST(WordDefinitions, ABonusWordDuringTheLevelsFetchingDuplicatesNothing) {
  Manager d(Service().BaseUrl());
  d.manager->CacheLevelWords({"cat", "dog"}, "en");
  d.manager->CacheBonusWord("cats");
  d.manager->CacheBonusWord("dog");
  // Both conditions are needed: the flag alone does not say that the bonus answers are in. The
  // four entries are cat, dog, cats and dog again.
  ASSERT_TRUE(d.loop.RunUntil([&] { return !d.manager->cachingWords && d.manager->cachedData.size() >= 4; }));
  // The condition is never true, so this just runs the loop for its 0.2 limit, giving a late
  // duplicate time to turn up before the counts are taken.
  d.loop.RunUntil([] { return false; }, 0.2);
  EXPECT_EQ(Count(d.manager->TextOf("cat"), "feline mammal"), 1);
  EXPECT_EQ(Count(d.manager->TextOf("cats"), "feline mammal"), 1);
  // "dog" came twice (level and bonus): two entries, each numbered from 1, one header.
  EXPECT_EQ(Count(d.manager->TextOf("dog"), "<size=100>dog</size>"), 1);
  EXPECT_EQ(Count(d.manager->TextOf("dog"), "Phonetic:"), 1);
  EXPECT_EQ(Count(d.manager->TextOf("dog"), "<size=35>1. (noun)"), 2);
}

TEST(WordDefinitions, OfflineTextsMatchTheServicesApartFromOrigins) {
  // Mixes plurals, past forms, an apostrophe, a hyphen and a capital letter with "zzzq", a word
  // that has no entry.
  const std::vector<std::string> sample = {"cat",     "cats",    "walked",     "saw",     "better", "mice", "went",
                                           "quickly", "o'clock", "well-being", "glasses", "zzzq",   "Ran"};
  Manager online(Service().BaseUrl());
  ASSERT_TRUE(online.Cache(sample));
  Manager offline("http://unused.invalid", QUILL_GAME_DEFINITIONS_INDEX);
  // Set before the words are cached, so the address, which cannot resolve, is not needed for an
  // answer.
  offline.manager->offline = true;
  ASSERT_TRUE(offline.Cache(sample));
  for (const auto& word : sample) {
    // Origins are cut from the online text alone, so an origin line in the offline text would fail
    // the comparison.
    EXPECT_TRUE(WithoutOrigins(online.manager->TextOf(word)) == offline.manager->TextOf(word)) << word;
    // Without this check two empty texts would pass as equal. A text must be empty for "zzzq" and
    // for no other word.
    EXPECT_EQ(offline.manager->TextOf(word).empty(), word == "zzzq") << word;
  }
}

TEST(WordDefinitions, WithoutTheServiceTheLocalIndexAnswersAndWithoutEitherTheTextIsEmpty) {
  Platform::LogCapture log;
  Manager none(QuillTest::RefusedUrl());
  // No index path is given, so both sources fail, yet the fetching must still come to its end.
  ASSERT_TRUE(none.Cache({"cat", "dog"}));
  none.manager->Ping({"cat"});
  EXPECT_EQ(none.manager->ShownText(), "");
  // The tapped word counts as loaded even though it has no text.
  EXPECT_EQ(none.manager->loadedWords, (std::vector<std::string>{"cat"}));
  Manager bonus(QuillTest::RefusedUrl());
  bonus.manager->CacheBonusWord("cats");
  // The log line is the sign that the bonus request has failed. The result is not used here
  // because the next check looks for the same line.
  bonus.loop.RunUntil([&] { return log.Contains("[WordDefinitionManager] cats:"); }, 2);
  EXPECT_TRUE(log.Contains("[WordDefinitionManager] cats:")) << "bonus-word failures are logged";

  Manager local(QuillTest::RefusedUrl(), QUILL_GAME_DEFINITIONS_INDEX);
  ASSERT_TRUE(local.Cache({"cat", "dog"}));
  EXPECT_TRUE(local.manager->TextOf("dog").starts_with("<size=100>dog</size>\n"));
}

TEST(WordDefinitions, BadAnswersEndTheFetchingCleanly) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    const char* expected;  // a part of cat's text, or "" for none
  };
  // A single well-formed entry without the enclosing array; the cases below add the brackets, so
  // they can wrap, alter or repeat it.
  const std::string good =
      R"({"word":"cat","phonetic":"k","origin":"","meaning":{"noun":[{"definition":"a pet","example":"","synonyms":[]}]}})";
  const std::vector<Case> cases = {
      {"not JSON", "<html>oops</html>", 200, ""},
      {"an object", "{\"word\":\"cat\"}", 200, ""},
      {"no entries", "[1, \"cat\", null, []]", 200, ""},
      {"wrong member types",
       R"([{"word":"cat","phonetic":7,"meaning":{"noun":"x","verb":[3,{"definition":["d"],"synonyms":"s"}]}}])", 200,
       "<size=35>1. (verb) </size>\n<size=40>Definition:</size> <size=30></size>\n"},
      {"another word's entry", "[" + std::string(good).replace(9, 3, "dog") + "]", 200, ""},
      {"a size tag in the text", R"([{"word":"cat","meaning":{"noun":[{"definition":"<size=900>big"}]}}])", 200,
       "<size=30>\u2039size=900>big</size>"},
      {"a server error", "[" + good + "]", 500, ""},
      {"a huge body", "[" + good + "," + std::string(400 * 1024, ' ') + good + "]", 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server and manager for each case, so no cached answer carries over to the next.
    LocalHttpServer server;
    server.server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
      res.status = c.status;
      res.set_content(c.body, "application/json");
    });
    server.Start();
    Manager d(server.Url(""));
    // The word is given twice, so a repeated word must not keep the fetching from ending.
    d.manager->CacheLevelWords({"cat", "cat"}, "en");
    // Tapped before any answer, so loadAfterCaching is set and has to be cleared after a bad
    // answer just as after a good one.
    d.manager->Ping({"cat"});
    ASSERT_TRUE(d.loop.RunUntil([&] { return !d.manager->cachingWords; }));
    EXPECT_FALSE(d.manager->loadAfterCaching);
    // The first character of "" is the terminating zero, which selects the check for an empty
    // text.
    if (*c.expected)
      EXPECT_NE(d.manager->ShownText().find(c.expected), std::string::npos) << d.manager->ShownText();
    else
      EXPECT_EQ(d.manager->ShownText(), "");
    EXPECT_EQ(d.manager->TextOf("dog"), "") << "an answer about cat cannot set what dog shows";
    // The popup stays usable: another tap shows the same.
    d.manager->Ping({"cat"});
    EXPECT_FALSE(d.manager->cachingWords);
  }
}

TEST(WordDefinitions, ASilentServerTimesOutOnceAndTheLevelsOtherWordsAreNotSent) {
  RawServer silent(std::nullopt);
  Manager d(silent.Url(""), QUILL_GAME_DEFINITIONS_INDEX);
  // Shortened before the first request, so the test waits 0.3 s for the timeout and not the 2 s
  // set by the constructor.
  d.manager->requestTimeoutMs = 300;
  ASSERT_TRUE(d.Cache({"cat", "dog", "fox"}));
  // Three words but one request: after the first timeout the others go straight to the local
  // index.
  EXPECT_EQ(silent.Requests().size(), 1u);
  EXPECT_FALSE(d.manager->TextOf("fox").empty()) << "answered from the local index";
}

TEST(WordDefinitions, EveryByteOfAWordReachesTheServiceAsItselfAndChangesNothingElse) {
  LocalHttpServer server;
  // The handler runs on the server's thread while the test reads the same lists, so both sides
  // take the lock.
  std::mutex mutex;
  // Multimaps, so a parameter that arrives twice is seen as two and not merged.
  std::vector<std::multimap<std::string, std::string>> received;
  std::vector<std::string> targets;
  // Matches any path, so a request whose path was changed by a badly encoded byte is still
  // recorded.
  server.server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    received.push_back({req.params.begin(), req.params.end()});
    targets.push_back(req.target);
    res.set_content("[]", "application/json");
  });
  server.Start();
  Manager d(server.Url(""));
  for (int b = 0; b < 256; ++b) {
    // The byte stands between two letters, so trimming at the ends cannot hide its loss. Byte 0 is
    // an ordinary character here, because the string is built from a count and not from a C
    // string.
    std::string word = "a" + std::string(1, char(b)) + "b";
    Platform::Net::HttpRequest request;
    request.url = d.manager->Url(word, "en");
    Platform::Net::SendBlocking(request);
    std::lock_guard lock(mutex);
    // One more request for each byte. It also guards back() below against an empty list.
    ASSERT_EQ(received.size(), std::size_t(b + 1)) << "byte " << b << ": " << request.url;
    const auto& params = received.back();
    // The two are define and lang. A raw "&" would turn "a&b" into the word "a" and a third
    // parameter "b".
    EXPECT_EQ(params.size(), 2u) << "byte " << b;
    EXPECT_EQ(params.count("define"), 1u) << "byte " << b;
    // Checked first because find() gives end() for a missing name, which must not be dereferenced.
    if (params.count("define")) {
      EXPECT_EQ(params.find("define")->second, word) << "byte " << b;
    }
    if (params.count("lang")) {
      EXPECT_EQ(params.find("lang")->second, "en") << "byte " << b;
    }
    // Skips the leading "/?", whose characters are not in the allowed set. An encoded byte passes
    // as "%" and hex digits.
    for (char c : targets.back().substr(2))
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                  std::string_view("-._~%=&").find(c) != std::string_view::npos)
          << "byte " << b << " left raw in " << targets.back();
  }
}
