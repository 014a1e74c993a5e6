/*
 * Reduces a request's parameters to one checked word, giving up at the first test that fails.
 */
#include "RequestCheck.h"

#include "definitions/WordCheck.h"

namespace DefinitionService {

std::optional<std::string> CheckedWord(const std::multimap<std::string, std::string>& params) {
  // Repeats are refused here, and both find calls below are sure of an entry.
  if (params.count("define") != 1 || params.count("lang") != 1) return std::nullopt;
  if (params.find("lang")->second != "en") return std::nullopt;
  const std::string& word = params.find("define")->second;
  if (!Definitions::IsDefinableWord(word)) return std::nullopt;
  return word;
}

}  // namespace DefinitionService
