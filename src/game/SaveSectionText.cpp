#include "game/SaveSectionText.h"

#include <cstdint>
#include <cstring>

namespace Tessary {

namespace {

// A cursor over the text that matches the writer's grammar piece by piece; every step answers
// false at the first byte that differs, and the caller gives up on the fast path.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  size_t Position() const { return pos_; }
  bool AtEnd() const { return pos_ == text_.size(); }
  std::string_view Slice(size_t from) const { return text_.substr(from, pos_ - from); }

  // Literals are compile-time arrays, so the comparison is a few inlined loads instead of a call.
  template <size_t N>
  bool Literal(const char (&literal)[N]) {
    constexpr size_t length = N - 1;
    if (text_.size() - pos_ < length) return false;
    for (size_t k = 0; k < length; ++k)
      if (text_[pos_ + k] != literal[k]) return false;
    pos_ += length;
    return true;
  }
  bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  // A string the writer writes unchanged: printable ASCII without quotes or backslashes.
  bool String(std::string* out = nullptr) {
    if (!Literal("\"")) return false;
    size_t start = pos_;
    while (pos_ < text_.size()) {
      unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        if (out) out->assign(text_.data() + start, pos_ - start);
        ++pos_;
        return true;
      }
      if (c < 0x20 || c >= 0x7F || c == '\\') return false;
      ++pos_;
    }
    return false;
  }

  bool Bool(bool* out = nullptr) {
    if (Literal("true")) return out ? (*out = true, true) : true;
    if (Literal("false")) return out ? (*out = false, true) : true;
    return false;
  }

  // An integer in its shortest decimal form within [min, max].
  bool Integer(std::int64_t min, std::int64_t max, std::int64_t* out = nullptr) {
    bool negative = Literal("-");
    size_t start = pos_;
    std::int64_t value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      if (pos_ - start >= 11) return false;
      value = value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    size_t digits = pos_ - start;
    if (digits == 0 || (digits > 1 && text_[start] == '0') || (negative && value == 0)) return false;
    if (negative) value = -value;
    if (value < min || value > max) return false;
    if (out) *out = value;
    return true;
  }
  bool Int32(int* out) {
    std::int64_t v = 0;
    if (!Integer(INT32_MIN, INT32_MAX, &v)) return false;
    *out = int(v);
    return true;
  }

  // "[" item ("," item)* "]" or "[]".
  template <class Item>
  bool List(Item item) {
    if (!Literal("[")) return false;
    if (Literal("]")) return true;
    do {
      if (!item()) return false;
    } while (Literal(","));
    return Literal("]");
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// {"found_words":[..],"hint_indices":[{"key":..,"value":[..]},..],"character_grid":[[..],..],
//  "completed":b,"extra_words":n}
bool Record(Cursor& in, bool& completed) {
  int extra = 0;
  return in.Literal("{\"found_words\":") && in.List([&] { return in.String(); }) && in.Literal(",\"hint_indices\":") &&
         in.List([&] {
           return in.Literal("{\"key\":") && in.String() && in.Literal(",\"value\":") &&
                  in.List([&] { return in.Bool(); }) && in.Literal("}");
         }) &&
         in.Literal(",\"character_grid\":") &&
         // Cells are stored as bytes: only 0..255 reads back as the same number.
         in.List([&] { return in.List([&] { return in.Integer(0, 255); }); }) && in.Literal(",\"completed\":") &&
         in.Bool(&completed) && in.Literal(",\"extra_words\":") && in.Int32(&extra) && in.Literal("}");
}

}  // namespace

std::optional<SectionText> ReadSectionText(std::string_view text) {
  Cursor in(text);
  SectionText section;
  if (!in.Literal("{\"levels\":")) return std::nullopt;
  bool levelsOk = in.List([&] {
    SectionRecordText record;
    if (!in.Literal("{\"id\":") || !in.String(&record.id) || !in.Literal(",\"data\":")) return false;
    size_t start = in.Position();
    if (!Record(in, record.completed)) return false;
    record.data.assign(in.Slice(start));
    section.levels.push_back(std::move(record));
    return in.Literal("}");
  });
  bool ok = levelsOk && in.Literal(",\"coins\":") && in.Int32(&section.coins) && in.Literal(",\"storedHints\":") &&
            in.Int32(&section.storedHints) && in.Literal(",\"storedPicks\":") && in.Int32(&section.storedPicks) &&
            in.Literal(",\"storedMultiHints\":") && in.Int32(&section.storedMultiHints) &&
            in.Literal(",\"storedMultiPicks\":") && in.Int32(&section.storedMultiPicks) &&
            in.Literal(",\"game_points\":") && in.Int32(&section.gamePoints) &&
            in.Literal(",\"last_completed_level_number\":") && in.Int32(&section.lastCompletedLevelNumber) &&
            in.Literal("}") && in.AtEnd();
  if (!ok) return std::nullopt;
  return section;
}

}  // namespace Tessary
