// Every particle effect the game asks for by name has a look: the ids are read from the sources
// themselves, so an effect added anywhere without a look fails here rather than on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/ParticleLooks.h"

namespace {

std::set<std::string> PlayedIds() {
  // A call naming its effect directly, or a component's configured effect id.
  const std::regex call(R"re((?:PlayParticles|PlayParticlesAdv|EmitParticles|PlayDefault)\(\s*"([^"]+)")re");
  const std::regex field(R"re(\w*[Pp]articles?\w*\s*=\s*"([^"]+)")re");
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(QUILL_SOURCE_DIR) + "/src")) {
    auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    for (const auto* pattern : {&call, &field})
      for (std::sregex_iterator it(source.begin(), source.end(), *pattern), end; it != end; ++it)
        ids.insert((*it)[1].str());
  }
  return ids;
}

TEST(ParticleIds, EveryPlayedEffectHasALook) {
  auto ids = PlayedIds();
  // The scan must find the effects it is known to play, or it checks nothing.
  for (const char* known : {"hint", "pick", "multi-hint", "multi-pick", "levelled-up"})
    EXPECT_TRUE(ids.count(known)) << known;
  for (const auto& id : ids) EXPECT_TRUE(ParticleLooks::Find(id)) << "no look for the particle effect \"" << id << "\"";
}

}  // namespace
