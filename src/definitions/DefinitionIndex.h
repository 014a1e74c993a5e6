#pragma once
// The definitions index, mapped into memory: looking a word up reads only the few pages it
// touches, so opening costs nothing that grows with the index.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/Entry.h"
#include "definitions/IndexFormat.h"
#include "platform/MappedFile.h"

namespace Definitions {

class DefinitionIndex {
 public:
  // Maps and checks the file; nothing (with `error` saying why) when it is missing, truncated or
  // not an index of this version.
  static std::unique_ptr<DefinitionIndex> Open(const std::string& path, std::string* error = nullptr);

  // The answers for `word` (any case): one entry for the word itself when the index defines it,
  // and one per base word when it is an inflected form of others ("cats": the meanings of "cat"
  // after the line "plural of cat"). Empty when the index knows none.
  std::vector<Entry> Lookup(std::string_view word) const;

  // Lets the pages the lookups so far touched leave resident memory; entries already returned
  // stay valid.
  void ReleasePages() const { file_.ReleasePages(); }

  bool HasOrigins() const { return header_.flags & IndexFormat::kHasOrigins; }
  std::size_t WordCount() const { return header_.wordCount; }

 private:
  DefinitionIndex() = default;
  bool Check(std::string* error);
  std::string_view String(std::uint32_t offset) const;
  const IndexFormat::WordRecord* Find(std::string_view key) const;
  // The irregular forms table's rows for `form`.
  std::pair<const IndexFormat::FormRecord*, const IndexFormat::FormRecord*> Irregular(std::string_view form) const;
  bool Defines(std::string_view key, Pos pos) const;
  std::vector<Sense> Senses(const IndexFormat::WordRecord& word, Pos pos, std::string_view self) const;

  Platform::MappedFile file_;
  IndexFormat::Header header_{};
  const IndexFormat::WordRecord* words_ = nullptr;
  const std::uint32_t* senses_ = nullptr;
  const IndexFormat::SynsetRecord* synsets_ = nullptr;
  const IndexFormat::FormRecord* forms_ = nullptr;
  const std::uint32_t* slots_ = nullptr;
  std::string_view strings_;
};

}  // namespace Definitions
