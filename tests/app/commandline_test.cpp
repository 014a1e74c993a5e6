// The command line and the automation script language: good input parses, bad input explains.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "app/AutomationScript.h"

using namespace Quill;

TEST(CommandLine, ParsesEveryOption) {
  // All options share one call, so each must consume exactly its own value and leave the next
  // option intact. The lone dash after --script has to be taken as a value, not as another option.
  auto r =
      ParseCommandLine({"--data-dir", "/tmp/q", "--content", "c", "--seed", "42", "--windowed", "600x1000", "--mute",
                        "--headless", "--dt", "0.02", "--script", "-", "--screenshot", "s.png", "--dump-state"});
  // The reference below needs a parsed result, so a failure stops the test here and prints the
  // parser's message.
  ASSERT_TRUE(r.options) << r.error;
  const Options& o = *r.options;
  EXPECT_EQ(o.dataDir, "/tmp/q");
  EXPECT_EQ(o.contentDir, "c");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.windowWidth, 600);
  EXPECT_EQ(o.windowHeight, 1000);
  EXPECT_TRUE(o.mute && o.headless && o.dumpState);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_EQ(o.scriptPath, "-");
  EXPECT_EQ(o.screenshotPath, "s.png");
  // This option and the two checked next were not on the command line, so these are the defaults.
  EXPECT_TRUE(o.adsStocked);
  EXPECT_FALSE(o.analyticsUrl);

  EXPECT_FALSE(o.quitAfterFirstFrame);

  auto ads = ParseCommandLine(
      {"--ads", "none", "--analytics-url", "https://stats.example.org/v1/batches", "--quit-after-first-frame"});
  ASSERT_TRUE(ads.options) << ads.error;
  EXPECT_TRUE(ads.options->quitAfterFirstFrame);
  EXPECT_FALSE(ads.options->adsStocked);
  EXPECT_EQ(ads.options->analyticsUrl, "https://stats.example.org/v1/batches");
}

TEST(CommandLine, RejectsBadArguments) {
  // Rows cover unknown options, missing values and values out of range. Trailing text is refused
  // too: "12abc" must not pass as 12, and 99999999999 does not fit in 32 bits. --script and
  // --screenshot fail when given alone, though the test above accepts them beside --headless and
  // the others.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--seed"},
      {"--seed", "-1"},
      {"--seed", "12abc"},
      {"--seed", "99999999999"},
      {"--windowed", "big"},
      {"--windowed", "10x10"},
      {"--dt", "0"},
      {"--dt", "nan"},
      {"--script", "x.txt"},
      {"--data-dir"},
      {"--screenshot", "a.png"},
      // A frame time this short would make a wait's frame count overflow.
      {"--dt", "1e-30"},
      {"--dt", "0.00001"},
      {"--dt", "inf"},
      {"--ads", "some"},
      {"--ads"},
      {"--analytics-url", "file:///etc/passwd"},
      {"--analytics-url"},
  };
  for (const auto& args : bad) {
    auto r = ParseCommandLine(args);
    // The label is just the option name, so the five --dt rows look alike in a failure message.
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_FALSE(r.error.empty()) << args[0];
  }
}

TEST(AutomationScript, ParsesCommandsAndReportsMistakes) {
  using K = ScriptCommand::Kind;
  struct Case {
    const char* line;
    bool ok;
    // Compared only for lines that should parse; in the failing rows its value has no effect.
    K kind;
  };
  // The limits differ by cause: 1e39 is above the largest float, about 3.4e38, while 1e30 still
  // fits in a float and is refused as a wait all the same. A wait of 86400, one day in seconds,
  // passes. Coordinates may be negative, but 200000 is refused although it is finite.
  const Case cases[] = {
      {"wait 0.5", true, K::Wait},
      {"press 10 20", true, K::Press},
      {"drag 1.5 2", true, K::Drag},
      {"release 3 4 # done", true, K::Release},
      {"tap PlayButton", true, K::Tap},
      {"word TOP", true, K::Word},
      {"type hello world", true, K::Type},
      {"key Return", true, K::Key},
      {"back", true, K::Back},
      {"focus lost", true, K::Focus},
      {"pause on", true, K::Pause},
      {"screenshot a.png", true, K::Screenshot},
      {"state", true, K::State},
      {"quit", true, K::Quit},
      {"wait", false, K::Wait},
      {"wait -1", false, K::Wait},
      {"press 10", false, K::Press},
      {"press a b", false, K::Press},
      {"tap", false, K::Tap},
      {"focus maybe", false, K::Focus},
      {"jump 3", false, K::Wait},
      {"back now", false, K::Back},
      {"sleep 1.5", true, K::Sleep},
      {"sleep", false, K::Wait},
      {"sleep -2", false, K::Wait},
      // Numbers that turn infinite as a float, or whose frames could not be counted.
      {"wait 1e39", false, K::Wait},
      {"wait 1e30", false, K::Wait},
      {"wait inf", false, K::Wait},
      {"wait nan", false, K::Wait},
      {"press 1e39 0", false, K::Press},
      {"drag 0 -1e39", false, K::Drag},
      {"release inf 0", false, K::Release},
      {"press 200000 0", false, K::Press},
      {"wait 86400", true, K::Wait},
      {"press -5000 3000", true, K::Press},
  };
  for (const auto& c : cases) {
    ScriptLine l = ParseScriptLine(c.line);
    EXPECT_EQ(bool(l.command), c.ok) << c.line << " " << l.error;
    // An EXPECT does not stop the test, so the command is checked again before it is dereferenced.
    if (c.ok && l.command) {
      EXPECT_EQ(l.command->kind, c.kind) << c.line;
    }
    if (!c.ok) {
      EXPECT_FALSE(l.error.empty()) << c.line;
    }
  }
  // The text is the whole rest of the line, inner space included, not just the next word.
  EXPECT_EQ(ParseScriptLine("type hello world").command->text, "hello world");
  // A line with only a comment gives neither command nor error, so a missing command alone does
  // not mean a mistake.
  EXPECT_FALSE(ParseScriptLine("   # only a comment").command);
  EXPECT_TRUE(ParseScriptLine("   # only a comment").error.empty());
  EXPECT_TRUE(ParseScriptLine("focus gained").command->flag);
}
