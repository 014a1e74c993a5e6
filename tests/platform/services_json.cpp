/*
 * Pins down what callers may rely on from JsonValue: strict parsing, forgiving reads, exact
 * writing and value semantics. The usual path is to parse a literal, read or change it, and write
 * it back with Dump. Bad input is reported by an empty optional and an error string rather than an
 * exception, while reading a missing member or the wrong type gives a neutral value. The last test
 * covers the bridge to the nlohmann library.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/Json.h"
#include "platform/JsonNlohmann.h"
#include "platform/Log.h"

using Platform::JsonValue;

namespace {

// Records a test failure with the parser's reason when `text` is refused, but does not stop the
// test: the caller goes on with a null value, whose reads are neutral.
JsonValue MustParse(const std::string& text) {
  std::string error;
  auto parsed = JsonValue::Parse(text, &error);
  EXPECT_TRUE(parsed.has_value()) << text << ": " << error;
  return parsed.value_or(JsonValue());
}

TEST(ServicesJson, RoundTripKeepsMemberOrderAndTypes) {
  const std::string text =
      R"({"zeta":1,"alpha":[true,false,null,"x",-7,2.5],"mid":{"b":2,"a":{}},"empty":[],"last":"end"})";
  JsonValue doc = MustParse(text);
  // Equal text proves order and number forms at once: sorted members would put alpha before zeta,
  // and a 1 turned into a float would print as 1.0.
  EXPECT_EQ(doc.Dump(), text);
  EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid", "empty", "last"}));
  EXPECT_EQ(doc["mid"].Keys(), (std::vector<std::string>{"b", "a"}));

  std::vector<std::string> seen;
  for (auto& [key, value] : doc.Members()) seen.push_back(key);
  EXPECT_EQ(seen, doc.Keys());
  auto elements = doc["alpha"].AsArray();
  ASSERT_EQ(elements.size(), 6u);
  EXPECT_TRUE(elements[0].AsBool());
  EXPECT_TRUE(elements[2].IsNull());
  EXPECT_EQ(elements[3].AsString(), "x");
  EXPECT_EQ(elements[4].AsInt(), -7);

  // Pretty output reads back to the same value.
  EXPECT_EQ(MustParse(doc.Dump(2)), doc);
  EXPECT_NE(doc.Dump(2).find("\n  \"zeta\": 1"), std::string::npos);
}

TEST(ServicesJson, MissingAndMistypedMembersReadAsNeutralValues) {
  JsonValue doc = MustParse(R"({"s":"text","i":42,"f":2.9,"nf":-2.9,"big":1e20,"small":-1e20,
                               "u":18446744073709551615,"b":true,"list":[1,2,3],"obj":{"k":"v"}})");
  struct Case {
    const char* what;
    JsonValue value;
    std::string asString;
    int asInt;
    bool asBool;
    std::size_t size;
  };
  // A failed lookup yields a value that can itself be looked up, so doc["nope"]["deeper"] needs no
  // check in between. Numbers too large for int clamp: 1e20 gives INT_MAX and -1e20 gives INT_MIN.
  // Kinds are not converted into each other, so `true` reads as 0 through AsInt and 42 reads as
  // false through AsBool.
  const Case cases[] = {
      {"missing member", doc["nope"], "", 0, false, 0},
      {"member of a missing member", doc["nope"]["deeper"], "", 0, false, 0},
      {"string", doc["s"], "text", 0, false, 0},
      {"integer", doc["i"], "", 42, false, 0},
      {"float truncates toward zero", doc["f"], "", 2, false, 0},
      {"negative float truncates toward zero", doc["nf"], "", -2, false, 0},
      {"huge float clamps", doc["big"], "", INT_MAX, false, 0},
      {"huge negative float clamps", doc["small"], "", INT_MIN, false, 0},
      {"huge unsigned clamps", doc["u"], "", INT_MAX, false, 0},
      {"bool", doc["b"], "", 0, true, 0},
      {"array", doc["list"], "", 0, false, 3},
      {"index past the end", doc["list"][3], "", 0, false, 0},
      {"negative index", doc["list"][-1], "", 0, false, 0},
      {"member of an array", doc["list"]["k"], "", 0, false, 0},
      {"index of an object", doc["obj"][0], "", 0, false, 0},
      {"object", doc["obj"], "", 0, false, 1},
      {"member of a string", doc["s"]["k"], "", 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.value.AsString(), c.asString);
    EXPECT_EQ(c.value.AsInt(), c.asInt);
    EXPECT_EQ(c.value.AsBool(), c.asBool);
    EXPECT_EQ(c.value.Size(), c.size);
    // The object has Size 1 and yet gives no elements: AsArray is empty for anything but an array.
    EXPECT_EQ(c.value.AsArray().size(), c.value.IsArray() ? c.size : 0u);
  }
  EXPECT_FLOAT_EQ(doc["f"].AsFloat(), 2.9f);
  EXPECT_FLOAT_EQ(doc["i"].AsFloat(), 42.0f);
  EXPECT_EQ(doc["s"].AsFloat(), 0.0f);
  EXPECT_TRUE(doc.Has("i"));
  EXPECT_FALSE(doc.Has("nope"));
  EXPECT_FALSE(doc["s"].Has("s"));
  EXPECT_EQ(doc["u"].AsInt64(), LLONG_MAX);
}

TEST(ServicesJson, HostileStringsRoundTripExactlyAsKeysAndValues) {
  // Several of these would break or extend the document if written unescaped: the ones with "x" in
  // them would close the string early and add a member of that name. The explicit length 8 keeps
  // the NUL inside its string.
  const std::string hostile[] = {
      "say \"hi\"",
      "back\\slash\\",
      "line\nbreak\r\ttab",
      std::string("nul\0byte", 8),
      "\x01\x1f\x7f",
      "}\",\"x\":1",
      "\",\"x\":{\"y\":[1]},\"z\":\"",
      "</script>",
      "\xc3\xa9\xe6\xbc\xa2\xf0\x9f\x98\x80",  // é, a CJK character, an emoji
  };
  for (const auto& text : hostile) {
    SCOPED_TRACE(text);
    JsonValue doc = JsonValue::Object();
    doc.Set("k", text);
    doc.Set(text, 5);
    std::string written = doc.Dump();
    // Taken as unsigned, UTF-8 bytes from 0x80 up pass this check; as a signed char they would be
    // negative and fail it.
    for (unsigned char c : written) EXPECT_GE(c, 0x20) << "raw control character written";
    JsonValue back = MustParse(written);
    ASSERT_TRUE(back.IsObject());
    EXPECT_EQ(back.Size(), 2u);  // nothing injected
    EXPECT_EQ(back["k"].AsString(), text);
    EXPECT_EQ(back[text].AsInt(), 5);
    EXPECT_FALSE(back.Has("x"));
  }
  // Non-ASCII stays as UTF-8 rather than \u escapes.
  EXPECT_EQ(JsonValue("\xc3\xa9").Dump(), "\"\xc3\xa9\"");
}

TEST(ServicesJson, InvalidUtf8InABuiltStringIsWrittenAsReplacementNotThrown) {
  JsonValue doc = JsonValue::Object();
  // 0xff occurs nowhere in UTF-8, and 0xc3 opens a two-byte sequence that `z` cannot finish. The
  // `z` must survive, so the replacement may cover the broken bytes only.
  doc.Set("bad", std::string("a\xff\xc3z"));
  std::string written;
  ASSERT_NO_THROW(written = doc.Dump());
  JsonValue back = MustParse(written);
  EXPECT_EQ(back["bad"].AsString().front(), 'a');
  EXPECT_EQ(back["bad"].AsString().back(), 'z');
}

TEST(ServicesJson, JunkGivesAnErrorNotAThrow) {
  // The texts fail for different reasons, among them nothing to read, a cut-off document, trailing
  // content, invalid UTF-8 and a comment. The 100000 open brackets must be refused without running
  // out of stack, and the last text is balanced, so only its depth of kMaxDepth + 1 is wrong.
  const std::string junk[] = {
      "",
      "   ",
      "{",
      "{\"a\":}",
      "[1,2",
      "nul",
      "{} trailing",
      "{\"a\":1,}",
      "'single'",
      "{\"s\":\"\xff\xfe\"}",
      "\"\xc3\"",
      std::string("{\"a\"\0:1}", 8),
      "// comment\n{}",
      std::string(100000, '['),
      std::string(JsonValue::kMaxDepth + 1, '[') + std::string(JsonValue::kMaxDepth + 1, ']'),
  };
  for (const auto& text : junk) {
    SCOPED_TRACE(text.substr(0, 40));
    std::string error;
    std::optional<JsonValue> parsed;
    ASSERT_NO_THROW(parsed = JsonValue::Parse(text, &error));
    EXPECT_FALSE(parsed.has_value());
    EXPECT_FALSE(error.empty());
  }
  // Exactly kMaxDepth levels still parse, which fixes the limit as inclusive.
  std::string deepButAllowed = std::string(JsonValue::kMaxDepth, '[') + std::string(JsonValue::kMaxDepth, ']');
  EXPECT_TRUE(JsonValue::Parse(deepButAllowed).has_value());
}

// A reason may be logged, and a file read by a path from outside could be any file: the reason
// says where and why the reader stopped, never what the text holds there.
TEST(ServicesJson, ParseErrorsNeverQuoteTheText) {
  const std::pair<std::string, std::string> cases[] = {
      {"root:x:0:0:root:/root:/bin/bash\n", "root"},
      {R"({"key":secret})", "secret"},
      {R"({"n":1e99999})", "99999"},
      {"\"pass\xff\"", "pass"},
  };
  for (const auto& [text, secret] : cases) {
    std::string error;
    EXPECT_FALSE(JsonValue::Parse(text, &error));
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(error.find(secret), std::string::npos) << error;
    EXPECT_EQ(error.find('\''), std::string::npos) << error;
  }
}

TEST(ServicesJson, ParseUniqueRefusesARepeatedMemberAtAnyDepth) {
  for (const char* text : {R"({"id":"a","id":"b"})", R"({"w":[{"x":1,"x":2}]})", R"([{"a":{"b":1,"b":1}}])"}) {
    std::string error;
    // Parse has to accept the same text, so the refusal that follows is due to the repeat and not
    // to bad syntax.
    EXPECT_TRUE(JsonValue::Parse(text)) << "the plain parse takes the last: " << text;
    EXPECT_FALSE(JsonValue::ParseUnique(text, &error)) << text;
    EXPECT_NE(error.find("appears twice"), std::string::npos) << error;
  }
  // The same name in sibling or nested objects is no repeat.
  auto fine = JsonValue::ParseUnique(R"({"a":{"a":1},"w":[{"a":1},{"a":2}],"b":{"a":{"a":3}}})");
  ASSERT_TRUE(fine);
  EXPECT_EQ((*fine)["w"][1]["a"].AsInt(), 2);
}

TEST(ServicesJson, CopiesAndChildrenBehaveAsIndependentValues) {
  JsonValue doc = MustParse(R"({"a":{"n":1},"list":[1]})");
  JsonValue child = doc["a"];
  JsonValue copy = doc;

  doc.Set("a", 99);
  EXPECT_EQ(child["n"].AsInt(), 1) << "a child read earlier must not see the parent change";
  EXPECT_EQ(copy["a"]["n"].AsInt(), 1);

  child.Set("n", 2);
  EXPECT_EQ(copy["a"]["n"].AsInt(), 1) << "changing a child must not reach back into the parent";

  JsonValue list = copy["list"];
  list.Append(2);
  EXPECT_EQ(copy["list"].Size(), 1u);
  EXPECT_EQ(list.Size(), 2u);

  // A value set into itself is copied first.
  copy.Set("self", copy);
  EXPECT_EQ(copy["self"]["a"]["n"].AsInt(), 1);
  // The stored value is the state from before the call, so it has no `self` of its own and no
  // cycle arises.
  EXPECT_FALSE(copy["self"].Has("self"));
}

TEST(ServicesJson, BuildingValues) {
  JsonValue doc;  // null turns into an object on the first Set
  doc.Set("first", 1).Set("second", "two").Set("third", true);
  doc.Set("first", 10);  // replaces in place
  JsonValue list;
  // The cast comes before the shift because 1 << 40 would overflow a plain int; 2^40 is
  // 1099511627776, so the number must be kept in 64 bits.
  list.Append(1.5).Append(JsonValue()).Append(JsonValue::Object().Set("k", std::int64_t(1) << 40));
  doc.Set("list", list);
  EXPECT_EQ(doc.Dump(), R"({"first":10,"second":"two","third":true,"list":[1.5,null,{"k":1099511627776}]})");
  EXPECT_TRUE(doc.Remove("second"));
  EXPECT_FALSE(doc.Remove("second"));
  EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"first", "third", "list"}));

  Platform::LogCapture log;
  JsonValue text("plain");
  text.Set("k", 1);
  text.Append(1);
  EXPECT_EQ(text.AsString(), "plain");
  // Set and Append on a string change nothing and log one entry each.
  EXPECT_EQ(log.Count("[Json]"), 2);

  EXPECT_EQ(JsonValue().Dump(), "null");
  EXPECT_EQ(JsonValue::Object().Dump(), "{}");
  EXPECT_EQ(JsonValue::Array().Dump(), "[]");
}

TEST(ServicesJson, ConvertsToAndFromTheFullLibraryKeepingOrder) {
  JsonValue doc = MustParse(R"({"b":1,"a":[2,{"d":3,"c":4}]})");
  Platform::OrderedJson full = Platform::ToNlohmann(doc);
  EXPECT_EQ(full.dump(), doc.Dump());
  full["a"][1]["e"] = 5;
  EXPECT_FALSE(doc["a"][1].Has("e"));
  EXPECT_EQ(Platform::FromNlohmann(full).Dump(), R"({"b":1,"a":[2,{"d":3,"c":4,"e":5}]})");
  // Both temporaries live until the end of the expression, so equal addresses mean that the two
  // reads share one node rather than copying it. The independence tested above therefore has to
  // come from copying when a value is changed.
  EXPECT_EQ(&Platform::NlohmannView(doc["a"]), &Platform::NlohmannView(doc["a"]));
}

}  // namespace
