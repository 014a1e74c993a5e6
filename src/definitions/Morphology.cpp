/*
 * Supplies the two things BaseForms needs from each part of speech: suffix swaps to try and names
 * for irregular forms. When the exceptions know a word, its label comes from IrregularFormLabel
 * and the swaps are not tried; otherwise DetachmentRules gives the candidates. Neither function
 * checks that a base exists, which is left to the caller's `known`.
 */
#include "definitions/Morphology.h"

namespace Definitions {

const std::vector<Detachment>& DetachmentRules(Pos pos) {
  // Several rules may fit one word: "boxes" gives "boxe" by the first and "box" by "xes", and
  // `known` sorts out which is real.
  static const std::vector<Detachment> noun = {
      {"s", "", "plural"},      {"ses", "s", "plural"},   {"xes", "x", "plural"},   {"zes", "z", "plural"},
      {"ches", "ch", "plural"}, {"shes", "sh", "plural"}, {"men", "man", "plural"}, {"ies", "y", "plural"}};
  // Order decides the order of the answers: "hoping" yields "hope" before "hop", and both stay if
  // both are known verbs.
  static const std::vector<Detachment> verb = {{"s", "", "third person singular"},
                                               {"ies", "y", "third person singular"},
                                               {"es", "e", "third person singular"},
                                               {"es", "", "third person singular"},
                                               {"ed", "e", "past tense"},
                                               {"ed", "", "past tense"},
                                               {"ing", "e", "present participle"},
                                               {"ing", "", "present participle"}};
  static const std::vector<Detachment> adjective = {
      {"er", "", "comparative"}, {"est", "", "superlative"}, {"er", "e", "comparative"}, {"est", "e", "superlative"}};
  static const std::vector<Detachment> none;
  switch (pos) {
    case Pos::Noun:
      return noun;
    case Pos::Verb:
      return verb;
    case Pos::Adjective:
      return adjective;
    default:
      break;
  }
  return none;
}

// Judged from the spelling alone, so the order of the tests matters: the specific endings come
// first and the general name is the fallback.
std::string_view IrregularFormLabel(std::string_view form, Pos pos) {
  switch (pos) {
    case Pos::Noun:
      return "plural";
    case Pos::Verb:
      if (form.ends_with("ing")) return "present participle";
      if (form.ends_with("ed")) return "past tense";
      // "is", "has", "quizzes"; "was" is a past form.
      if (form.ends_with("s") && !form.ends_with("ss") && form != "was") return "third person singular";
      if (form == "am" || form == "are") return "form";
      return "past form";  // "went", "gone", "ate", "been"
    default:
      if (form.ends_with("er") || form.ends_with("se")) return "comparative";  // "better", "worse"
      if (form.ends_with("st")) return "superlative";                          // "best", "worst"
      return "form";
  }
  return "form";
}

}  // namespace Definitions
