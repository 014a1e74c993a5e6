/*
 * Wraps the process-wide eSpeak NG engine: the constructor starts it, Ipa translates text clause
 * by clause, and the destructor stops it if starting succeeded.
 */
#include "Pronouncer.h"

#include <espeak-ng/speak_lib.h>

Pronouncer::Pronouncer() {
  // Synchronous output without an audio device: only the phoneme translation is used.
  ready_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0 &&
           espeak_SetVoiceByName("en-us") == EE_OK;
}

Pronouncer::~Pronouncer() {
  if (ready_) espeak_Terminate();
}

std::string Pronouncer::Ipa(std::string_view word) {
  if (!ready_) return {};
  std::string text(word);
  const void* cursor = text.c_str();
  std::string ipa;
  // The engine moves cursor past each clause and sets it to null at the end, so text must stay
  // alive throughout.
  while (cursor) {
    const char* clause = espeak_TextToPhonemes(&cursor, espeakCHARS_UTF8, espeakPHONEMES_IPA);
    if (!clause) break;
    if (!ipa.empty()) ipa += ' ';
    ipa += clause;
  }
  while (!ipa.empty() && (ipa.back() == ' ' || ipa.back() == '\n')) ipa.pop_back();
  while (!ipa.empty() && (ipa.front() == ' ' || ipa.front() == '\n')) ipa.erase(0, 1);
  return ipa;
}
