#include "AnswerCache.h"

#include <mutex>

namespace DefinitionService {

bool AnswerCache::Find(const std::string& key, std::string& answer) const {
  Shard& shard = ShardOf(key);
  std::shared_lock lock(shard.mutex);
  auto found = shard.answers.find(key);
  if (found == shard.answers.end()) return false;
  answer = found->second;
  return true;
}

void AnswerCache::Add(const std::string& key, const std::string& answer) {
  std::size_t size = key.size() + answer.size();
  // Reserve the room first, so that workers adding at once cannot pass the bound together.
  std::size_t held = bytes_.load();
  do {
    if (held + size > maxBytes_) return;
  } while (!bytes_.compare_exchange_weak(held, held + size));
  Shard& shard = ShardOf(key);
  std::unique_lock lock(shard.mutex);
  if (!shard.answers.emplace(key, answer).second) bytes_ -= size;  // another worker was first
}

}  // namespace DefinitionService
