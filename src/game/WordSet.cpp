#include "game/WordSet.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Tessary {

namespace {

constexpr size_t kLongestWord = std::numeric_limits<uint16_t>::max();

// A fast multiplicative hash over eight bytes at a time; words are short.
uint64_t Hash(const char* p, size_t n) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  while (n >= 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    h = (h ^ v) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
    p += 8;
    n -= 8;
  }
  // The last 0 to 7 bytes without a byte loop: two overlapping reads, or three single bytes.
  uint64_t v = 0;
  if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    v = a | uint64_t(b) << 32;
  } else if (n > 0) {
    v = uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 | uint64_t(uint8_t(p[n - 1])) << 16;
  }
  h = (h ^ v) * 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 29);
}

uint16_t Tag(uint64_t hash) { return uint16_t(hash >> 48); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

void WordSet::Grow(size_t words) {
  size_t wanted = 16;
  while (wanted < words * 2) wanted *= 2;
  if (wanted <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(wanted, Slot{});
  size_t mask = wanted - 1;
  for (const Slot& s : old) {
    if (!s.length) continue;
    size_t i = Hash(text_.data() + s.offset, s.length) & mask;
    while (slots_[i].length) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

const WordSet::Slot* WordSet::Find(std::string_view word, uint64_t hash) const {
  if (slots_.empty()) return nullptr;
  size_t mask = slots_.size() - 1;
  uint16_t tag = Tag(hash);
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (!s.length) return &s;
    if (s.tag == tag && s.length == word.size() && std::memcmp(text_.data() + s.offset, word.data(), word.size()) == 0)
      return &s;
  }
}

bool WordSet::contains(std::string_view word) const {
  const Slot* slot = Find(word, Hash(word.data(), word.size()));
  return slot && slot->length;
}

bool WordSet::Place(uint32_t offset, uint16_t length, uint64_t hash) {
  auto* slot = const_cast<Slot*>(Find({text_.data() + offset, length}, hash));
  if (slot->length) return false;
  *slot = {offset, length, Tag(hash)};
  ++size_;
  return true;
}

bool WordSet::Insert(std::string_view word) {
  size_t start = text_.size();
  if (word.empty() || word.size() > kLongestWord || start + word.size() > std::numeric_limits<uint32_t>::max())
    return false;
  Grow(size_ + 1);
  text_.append(word);
  if (Place(uint32_t(start), uint16_t(word.size()), Hash(word.data(), word.size()))) return true;
  text_.resize(start);
  return false;
}

void WordSet::AddText(std::string_view text) { AddText(std::string(text)); }

void WordSet::AddText(std::string text) {
  size_t base = text_.size();
  if (base + text.size() > std::numeric_limits<uint32_t>::max()) return;  // offsets are 32-bit
  // Every line but the last ends in a newline: the count sizes the table once. Words are never
  // longer than their lines, so they are written over the text itself, which then becomes (or
  // joins) the buffer.
  Grow(size_ + size_t(std::count(text.begin(), text.end(), '\n')) + 1);
  if (base == 0) {
    text_ = std::move(text);
  } else {
    text_ += text;
  }
  char* buffer = text_.data();
  const char* data = buffer + base;
  size_t size = text_.size() - base;
  size_t out = base, mask = slots_.size() - 1;

  struct Pending {
    uint32_t offset;
    uint16_t length;
    uint64_t hash;
  };
  constexpr size_t kAhead = 8;
  Pending ahead[kAhead];
  size_t pending = 0;

  // Line by line, writing each word over the text: a carriage return is dropped, other blanks
  // are kept only between a line's letters, A to Z become lower case. The write position never
  // passes the read position. A line that needs none of that (the usual case) is only checked,
  // which the compiler does many bytes at a time, and moved only if earlier lines shrank.
  auto finish = [&](size_t wordStart, size_t wordEnd) {
    size_t length = wordEnd - wordStart;
    out = wordStart;
    if (length == 0 || length > kLongestWord) return;
    out = wordEnd;
    uint64_t hash = Hash(buffer + wordStart, length);
    __builtin_prefetch(&slots_[hash & mask]);
    Pending& p = ahead[pending++ % kAhead];
    if (pending > kAhead) Place(p.offset, p.length, p.hash);  // the word kAhead back
    p = {uint32_t(wordStart), uint16_t(length), hash};
  };
  size_t start = 0;
  while (start <= size) {
    auto* newline = static_cast<const char*>(std::memchr(data + start, '\n', size - start));
    size_t end = newline ? size_t(newline - data) : size;
    bool plain = true;
    for (size_t i = start; i < end; ++i) plain &= uint8_t(data[i]) > ' ' && uint8_t(data[i] - 'A') >= 26;
    if (plain) {
      if (buffer + out != data + start) std::memmove(buffer + out, data + start, end - start);
      finish(out, out + (end - start));
    } else {
      size_t wordStart = out, wordEnd = out;
      for (size_t i = start; i < end; ++i) {
        char c = data[i];
        if (c == '\r') continue;
        if (IsBlank(c)) {
          if (out != wordStart) buffer[out++] = c;
          continue;
        }
        buffer[out++] = char(c | (uint8_t(c - 'A') < 26 ? 0x20 : 0));
        wordEnd = out;
      }
      finish(wordStart, wordEnd);
    }
    // The newline stays between the words as a gap, so the plain lines after this one are
    // already in place and need no move.
    if (newline) ++out;
    start = end + 1;
  }
  for (size_t i = pending > kAhead ? pending - kAhead : 0; i < pending; ++i) {
    const Pending& p = ahead[i % kAhead];
    Place(p.offset, p.length, p.hash);
  }
  // A repeated word stays in the buffer unused; word files repeat few.
  text_.resize(out);
}

}  // namespace Tessary
