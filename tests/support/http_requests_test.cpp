// The one-shot HTTP requests against real local servers: every outcome (an answer, an empty
// one, error statuses, time-outs, a refused connection, a garbled reply) in the blocking and the
// routine forms, what goes on the wire, and that routine requests never hold up a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/LocalHttpServer.h"
#include "support/SystemServices.h"

using namespace QuillTest;
using Methods = SystemServices::HTTPMethods;
using Method = SystemServices::HTTPMethod;

namespace {

// What the echo route saw, one "name=value" line each.
std::string Echo(const httplib::Request& req) {
  auto header = [&](const char* name) {
    return req.has_header(name) ? req.get_header_value(name) : std::string("<none>");
  };
  std::string out = "method=" + req.method + "\ntarget=" + req.target;
  for (const char* name : {"Content-Type", "Content-Length", "Accept-Encoding", "X-Extra"})
    out += std::string("\n") + name + "=" + header(name);
  // The body comes last, so the fields before it all end in a newline and can be matched whole,
  // and a test can read an empty body from the end of the text.
  return out + "\nbody=" + req.body;
}

// Sets up a fresh local server for every test, with helpers that send a request in its blocking or
// routine form and return what the callback got. Tests put both results through the same checks,
// so the two forms can't drift apart unnoticed.
class HttpRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = http.server;
    s.Get("/hello", [](const auto&, auto& res) { res.set_content("hello", "text/plain"); });
    s.Get("/empty", [](const auto&, auto& res) { res.status = 200; });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      // A 204 answer means there is no content, so it is the one status sent without a body here.
      if (res.status != 204) res.set_content("nope", "text/plain");
    });
    auto echo = [](const httplib::Request& req, httplib::Response& res) { res.set_content(Echo(req), "text/plain"); };
    s.Get("/echo", echo);
    s.Post("/echo", echo);
    s.Put("/echo", echo);
    s.Get("/slow", [](const auto&, auto& res) {
      // The time limit in the concurrency test below is worked out from these 400 ms, so the two
      // have to change together.
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      res.set_content("slow", "text/plain");
    });
    // Long and repetitive text, which compresses well. It serves to check that a compressed answer
    // is handed over decoded.
    s.Get("/big", [](const auto&, auto& res) { res.set_content(std::string(20000, 'q'), "text/plain"); });
    // The routes are all in place before the server starts, so no request can arrive ahead of its
    // handler.
    http.Start();
  }

  // calls counts callbacks, so an answer that did not come and one that came twice both show. An
  // empty code doesn't prove the first, since the parameter forms also report some errors without
  // a code.
  struct Answer {
    std::string text;
    std::optional<long> code;
    int calls = 0;
  };

  // The plain forms: GET unless `data` is given.
  Answer PlainBlocking(const std::string& url, std::optional<std::string> data = {}, std::optional<int> timeout = {},
                       SystemServices::KeyValues headers = {}) {
    Answer a;
    // The new Answer, with a.calls + 1 in it, is built before it replaces the old one, so the
    // count survives the overwrite.
    auto callback = [&a](const std::string& text, long code) { a = {text, code, a.calls + 1}; };
    if (data)
      SystemServices::BlockingPOSTRequest(url, callback, *data, timeout, headers);
    else
      SystemServices::BlockingGETRequest(url, callback, timeout, headers);
    return a;
  }
  Answer PlainRoutine(const std::string& url, std::optional<std::string> data = {}, std::optional<int> timeout = {},
                      SystemServices::KeyValues headers = {}) {
    // Shared with the callback, because a routine may still be running when the wait below gives
    // up. A late answer then writes to live memory and not to a local that has gone.
    auto a = std::make_shared<Answer>();
    auto callback = [a](const std::string& text, long code) { *a = {text, code, a->calls + 1}; };
    loop.host->StartRoutine(data ? SystemServices::RoutinePOSTRequest(url, callback, *data, timeout, headers)
                                 : SystemServices::RoutineGETRequest(url, callback, timeout, headers));
    // An EXPECT, since gtest's ASSERT macros can't be used in a function that returns a value. If
    // no answer came, the Answer is returned with calls at 0 and the caller's check fails too.
    EXPECT_TRUE(loop.RunUntil([&] { return a->calls > 0; })) << url;
    loop.RunUntil([] { return false; }, 0.05);  // a few more frames: no second call
    return *a;
  }

  Answer ParametersBlocking(const std::string& url, Methods method,
                            std::optional<SystemServices::KeyValues> parameters = {}, std::optional<int> timeoutMs = {},
                            std::optional<SystemServices::KeyValues> headers = {}) {
    Answer a;
    // Content type text/x-test is passed here and in the async form, a value the echo checks can
    // recognize as coming from the caller.
    SystemServices::SendHTTPRequestBlocking(
        url, Method(method),
        [&a](const std::string& text, std::optional<long> code) {
          a = {text, code, a.calls + 1};
        },
        parameters, "text/x-test", timeoutMs, headers);
    return a;
  }
  Answer ParametersAsync(const std::string& url, Methods method,
                         std::optional<SystemServices::KeyValues> parameters = {}, std::optional<int> timeoutMs = {},
                         std::optional<SystemServices::KeyValues> headers = {}) {
    // Shared with the callback for the same reason as in PlainRoutine: a late answer must not
    // write to a local that has gone.
    auto a = std::make_shared<Answer>();
    loop.host->StartRoutine(SystemServices::SendHTTPRequestAsync(
        url, Method(method),
        [a](const std::string& text, std::optional<long> code) {
          *a = {text, code, a->calls + 1};
        },
        parameters, "text/x-test", timeoutMs, headers));
    EXPECT_TRUE(loop.RunUntil([&] { return a->calls > 0; })) << url;
    loop.RunUntil([] { return false; }, 0.05);
    return *a;
  }

  // Declared before loop and so destroyed after it, which keeps the server there for as long as
  // the loop exists.
  LocalHttpServer http;
  NetLoop loop;
};

TEST_F(HttpRequests, PlainFormsAnswerEachOutcomeOnceAndAlike) {
  RawServer garbled(std::string("this is not HTTP at all\r\n\r\n"));
  // The status line arrives intact, but the body breaks off after 9 of the 100 bytes announced.
  // That is why its case below expects an error text together with code 200.
  RawServer cutShort(std::string("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this"));
  RawServer silent(std::nullopt);
  struct Case {
    std::string url;
    std::optional<int> timeout;
    std::string text;  // exact, or the leading token when `prefixOnly`
    long code;
    bool prefixOnly = false;
  };
  // Code 0 means that no status was received, as with the refused, garbled and silent servers. An
  // empty 200 answer keeps its code but gets an error text, so callers of the plain forms can't
  // take it for real content.
  const Case cases[] = {
      {http.Url("/hello"), {}, "hello", 200},
      {http.Url("/empty"), {}, "<nullorempty>Error! server returned an empty response.", 200},
      {http.Url("/status/404"), {}, "<neterror>HTTP/1.1 404 Not Found", 404},
      {http.Url("/status/503"), {}, "<neterror>HTTP/1.1 503 Service Unavailable", 503},
      {RefusedUrl(), {}, "<neterror>", 0, true},
      {garbled.Url(), {}, "<neterror>", 0, true},
      {cutShort.Url(), {}, "<neterror>", 200, true},
      {silent.Url(), 1, "<neterror>", 0, true},
  };
  for (const Case& c : cases) {
    // Blocking and routine form are held to the same expectations, which is what makes them answer
    // alike.
    for (const Answer& a : {PlainBlocking(c.url, {}, c.timeout), PlainRoutine(c.url, {}, c.timeout)}) {
      EXPECT_EQ(a.calls, 1) << c.url;
      EXPECT_EQ(a.code, c.code) << c.url;
      if (c.prefixOnly) {
        // rfind with position 0 can match just at the start of the text, so this is a test for the
        // prefix.
        EXPECT_EQ(a.text.rfind(c.text, 0), 0u) << c.url << ": " << a.text;
        EXPECT_GT(a.text.size(), c.text.size()) << "the transport's message follows the token";
      } else {
        EXPECT_EQ(a.text, c.text) << c.url;
      }
    }
  }
  // The case above accepts any transport message after the token. This one has to say that the
  // request timed out.
  EXPECT_NE(PlainBlocking(silent.Url(), {}, 1).text.find("timed out"), std::string::npos);
}

TEST_F(HttpRequests, PlainPostSendsTheBytesAsAFormUnlessTheCallerNamesAnotherType) {
  for (const Answer& a : {PlainBlocking(http.Url("/echo"), "a=1&b=2"), PlainRoutine(http.Url("/echo"), "a=1&b=2")}) {
    EXPECT_NE(a.text.find("method=POST\n"), std::string::npos) << a.text;
    EXPECT_NE(a.text.find("Content-Type=application/x-www-form-urlencoded\n"), std::string::npos) << a.text;
    // The string a=1&b=2 is 7 bytes long. The plain form sends it as it stands, without escaping
    // the = or the &.
    EXPECT_NE(a.text.find("Content-Length=7\n"), std::string::npos) << a.text;
    EXPECT_NE(a.text.find("body=a=1&b=2"), std::string::npos) << a.text;
  }
  // The caller writes content-type in lower case and Echo looks for Content-Type. HTTP header
  // names ignore case, so the form type must give way to the caller's even when the spelling
  // differs.
  SystemServices::KeyValues headers{{"content-type", "application/json"}, {"X-Extra", "one"}};
  Answer own = PlainBlocking(http.Url("/echo"), "{}", {}, headers);
  EXPECT_NE(own.text.find("Content-Type=application/json\n"), std::string::npos) << own.text;
  EXPECT_NE(own.text.find("X-Extra=one\n"), std::string::npos) << own.text;
  // A header value that would start a header of its own is not sent at all.
  Answer smuggled = PlainBlocking(http.Url("/echo"), {}, {}, {{"X-Extra", "one\r\nX-Admin: yes"}});
  EXPECT_NE(smuggled.text.find("X-Extra=<none>\n"), std::string::npos) << smuggled.text;
}

TEST_F(HttpRequests, RoutineRequestsRunTogetherOnTheWorkerAndNeverHoldAFrame) {
  RawServer silent(std::nullopt);
  auto timedOut = std::make_shared<int>(0);
  // Started first and left waiting for its time-out while the slow requests run, so a server that
  // does not answer must not hold up the others.
  loop.host->StartRoutine(SystemServices::RoutineGETRequest(
      silent.Url(), [timedOut](const std::string&, long) { ++*timedOut; }, 1));
  constexpr int kSlow = 8;
  auto slowDone = std::make_shared<int>(0);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSlow; ++i)
    loop.host->StartRoutine(
        SystemServices::RoutineGETRequest(http.Url("/slow"), [slowDone](const std::string& text, long) {
          if (text == "slow") ++*slowDone;
        }));
  ASSERT_TRUE(loop.RunUntil([&] { return *slowDone == kSlow; }));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // One after another, 8 requests of 0.4 s would take at least 3.2 s. The limit is half of that,
  // 1.6 s, which leaves side-by-side requests plenty of room.
  EXPECT_LT(seconds, 0.4 * kSlow / 2) << "the slow requests ran side by side, not one after another";
  ASSERT_TRUE(loop.RunUntil([&] { return *timedOut > 0; }));
  EXPECT_EQ(*timedOut, 1);
  // Waiting for one slow answer inside a frame would take about 400 ms, so a limit of 50 ms
  // exposes it and still allows for ordinary frame work.
  EXPECT_LT(loop.longestFrameMs, 50) << "no frame waited on the network";
}

TEST_F(HttpRequests, ParameterFormsAnswerEachOutcomeOnce) {
  RawServer silent(std::nullopt);
  struct Case {
    std::string url;
    std::optional<int> timeoutMs;
    std::string text;
    std::optional<long> code;
    bool prefixOnly = false;
  };
  // These forms report differently from the plain ones. An empty 200 answer is passed on as empty
  // text, a 204 becomes a <neterror> that keeps its code, and a 404 or 500 becomes a
  // <generalerror> with no code at all.
  const Case cases[] = {
      {http.Url("/hello"), {}, "hello", 200},
      {http.Url("/empty"), {}, "", 200},
      {http.Url("/status/204"), {}, "<neterror>No Content", 204},
      {http.Url("/status/404"),
       {},
       "<generalerror>HttpStatusError: The remote server returned an error: (404) Not Found.",
       std::nullopt},
      {http.Url("/status/500"),
       {},
       "<generalerror>HttpStatusError: The remote server returned an error: (500) Internal Server Error.",
       std::nullopt},
      {silent.Url(), 300, "<generalerror>HttpTimeoutError: ", std::nullopt, true},
      {RefusedUrl(), {}, "<neterror>HttpTransportError: ", std::nullopt, true},
  };
  for (const Case& c : cases) {
    for (const Answer& a : {ParametersBlocking(c.url, Methods::GET, {}, c.timeoutMs),
                            ParametersAsync(c.url, Methods::GET, {}, c.timeoutMs)}) {
      EXPECT_EQ(a.calls, 1) << c.url;
      EXPECT_EQ(a.code, c.code) << c.url << ": " << a.text;
      if (c.prefixOnly)
        EXPECT_EQ(a.text.rfind(c.text, 0), 0u) << c.url << ": " << a.text;
      else
        EXPECT_EQ(a.text, c.text) << c.url;
    }
  }
}

TEST_F(HttpRequests, ParametersGoInTheQueryOfAGetAndInTheBodyOtherwise) {
  // The bytes C3 A9 are the UTF-8 form of one accented letter. They are escaped byte by byte, and
  // the space becomes %20, not a plus sign.
  const SystemServices::KeyValues parameters{{"a", "x y"}, {"b", "\xC3\xA9"}};
  const std::string query = "a=x%20y&b=%C3%A9";
  for (const Answer& a : {ParametersBlocking(http.Url("/echo"), Methods::GET, parameters),
                          ParametersAsync(http.Url("/echo"), Methods::GET, parameters)}) {
    EXPECT_NE(a.text.find("target=/echo?" + query + "\n"), std::string::npos) << a.text;
    EXPECT_NE(a.text.find("Content-Length=<none>\n"), std::string::npos) << a.text;
    EXPECT_NE(a.text.find("Content-Type=text/x-test\n"), std::string::npos) << a.text;
    EXPECT_NE(a.text.find("Accept-Encoding=gzip, deflate\n"), std::string::npos) << a.text;
    // Echo writes the body last, so text that ends in body= proves that the GET carried none.
    EXPECT_EQ(a.text.substr(a.text.size() - 5), "body=");
  }
  // The blocking form sends a POST and the async form a PUT, so both methods are checked for
  // putting the parameters in the body and leaving the target bare.
  for (const Answer& a : {ParametersBlocking(http.Url("/echo"), Methods::POST, parameters, {}, {{{"X-Extra", "2"}}}),
                          ParametersAsync(http.Url("/echo"), Methods::PUT, parameters, {}, {{{"X-Extra", "2"}}})}) {
    EXPECT_NE(a.text.find("target=/echo\n"), std::string::npos) << a.text;
    // The length counts the escaped text, 16 bytes here, because that is what the body holds.
    EXPECT_NE(a.text.find("Content-Length=" + std::to_string(query.size()) + "\n"), std::string::npos) << a.text;
    EXPECT_NE(a.text.find("X-Extra=2\n"), std::string::npos) << a.text;
    EXPECT_NE(a.text.find("body=" + query), std::string::npos) << a.text;
  }
  // Without parameters there is no body; only the blocking form says so with a zero length.
  RawServer recorder(std::string("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"));
  EXPECT_EQ(ParametersBlocking(recorder.Url(), Methods::POST).text, "ok");
  EXPECT_EQ(ParametersAsync(recorder.Url(), Methods::POST).text, "ok");
  // Raw request text is needed for this check, as it shows whether a Content-Length line was sent
  // at all. Entry 0 is the blocking request and entry 1 the async one, in the order they were
  // made.
  auto requests = recorder.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].rfind("POST / ", 0), 0u);
  EXPECT_NE(requests[0].find("Content-Length: 0\r\n"), std::string::npos) << requests[0];
  EXPECT_EQ(requests[1].rfind("POST / ", 0), 0u);
  EXPECT_EQ(requests[1].find("Content-Length"), std::string::npos) << requests[1];
  // A compressed answer arrives decoded.
  EXPECT_EQ(ParametersAsync(http.Url("/big"), Methods::GET).text, std::string(20000, 'q'));
}

// Pairs keep the order they are given in and are joined with &. Letters, digits and - . _ ~ pass
// unchanged, and the other bytes in these cases become % and two upper-case hex digits, so + turns
// into %2B.
TEST(QueryString, EscapesKeysAndValuesByRfc3986) {
  const std::pair<SystemServices::KeyValues, std::string> cases[] = {
      {{}, ""},
      {{{"a", "x y"}}, "a=x%20y"},
      {{{"word", "caf\xC3\xA9"}, {"n", "1"}}, "word=caf%C3%A9&n=1"},
      {{{"k", "AZaz09-._~"}}, "k=AZaz09-._~"},
      {{{"k", "a+b/c?d"}}, "k=a%2Bb%2Fc%3Fd"},
      // Keys too: outside text in a key must not add parameters or cut the URL short.
      {{{"a&admin=1#", "v"}}, "a%26admin%3D1%23=v"},
  };
  for (const auto& [pairs, expected] : cases) EXPECT_EQ(SystemServices::GetQueryStringFromKeyValues(pairs), expected);
}

// The edges matter most: 199 and 300 lie just outside the range, 200 and 299 just inside.
TEST(QueryString, SuccessStatusCodesAreThe200s) {
  for (auto [code, success] : {std::pair{199L, false}, {200L, true}, {204L, true}, {299L, true}, {300L, false}})
    EXPECT_EQ(SystemServices::IsSuccessStatusCode(code), success) << code;
}

}  // namespace
