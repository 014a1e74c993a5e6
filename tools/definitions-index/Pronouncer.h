#pragma once
// Pronunciation in IPA, from the speech synthesizer's English rules and dictionary.
#include <string>
#include <string_view>

class Pronouncer {
 public:
  Pronouncer();
  ~Pronouncer();
  Pronouncer(const Pronouncer&) = delete;
  Pronouncer& operator=(const Pronouncer&) = delete;

  bool Ready() const { return ready_; }
  // "cat" -> "kˈæt"; "" when the synthesizer gives nothing.
  std::string Ipa(std::string_view word);

 private:
  bool ready_ = false;
};
