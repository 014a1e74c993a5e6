#pragma once
// Answers already built, by lower-case word. The index does not change while the service runs,
// so a word's answer is built once and then copied out: looking it up again and writing its JSON
// cost several times what the rest of a request does. Bounded by the bytes it holds; once full
// it keeps what it has and further answers are built each time.
#include <array>
#include <atomic>
#include <cstddef>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace DefinitionService {

class AnswerCache {
 public:
  explicit AnswerCache(std::size_t maxBytes) : maxBytes_(maxBytes) {}

  // Copies the answer stored for `key` into `answer`; false when there is none.
  bool Find(const std::string& key, std::string& answer) const;
  // Keeps `answer` for `key` while there is room.
  void Add(const std::string& key, const std::string& answer);
  std::size_t Bytes() const { return bytes_; }

 private:
  // Workers reading different words rarely wait on the same lock.
  struct Shard {
    mutable std::shared_mutex mutex;
    std::unordered_map<std::string, std::string> answers;
  };
  Shard& ShardOf(const std::string& key) const { return shards_[std::hash<std::string>{}(key) % shards_.size()]; }

  const std::size_t maxBytes_;
  std::atomic<std::size_t> bytes_ = 0;
  mutable std::array<Shard, 16> shards_;
};

}  // namespace DefinitionService
