/*
 * Turns a verdict on a word into its enumerator's own spelling as static text.
 */
#pragma once
// The verdict on a submitted word.
namespace Tessary {

enum class SearchResult : int { Found = 0, Extra = 1, Invalid = 2, AlreadyFound = 3, AlreadyFoundExtra = 4 };

inline const char* ToString(SearchResult r) {
  switch (r) {
    case SearchResult::Found:
      return "Found";
    case SearchResult::Extra:
      return "Extra";
    case SearchResult::Invalid:
      return "Invalid";
    case SearchResult::AlreadyFound:
      return "AlreadyFound";
    case SearchResult::AlreadyFoundExtra:
      return "AlreadyFoundExtra";
  }
  // Reached only by a value outside 0 to 4, such as one cast from an int.
  return "";
}

}  // namespace Tessary
