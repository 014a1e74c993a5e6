#pragma once
// A bounded map that forgets the least recently used entries first. Bounded by entry count and
// by a total cost (for textures: their bytes), whichever is reached first.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace Platform {

template <class Value>
class LruCache {
 public:
  LruCache(std::size_t maxEntries, std::size_t maxCost) : maxEntries_(maxEntries), maxCost_(maxCost) {}

  // The value for `key`, marked as just used; null when absent.
  Value* Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  Value& Insert(const std::string& key, Value value, std::size_t cost) {
    if (auto it = index_.find(key); it != index_.end()) Erase(it);
    order_.push_front({key, std::move(value), cost});
    index_.emplace(order_.front().key, order_.begin());
    cost_ += cost;
    // The newest entry stays even when it alone exceeds the budget: the caller is about to use it.
    while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_))
      Erase(index_.find(order_.back().key));
    return order_.front().value;
  }

  void SetLimits(std::size_t maxEntries, std::size_t maxCost) {
    maxEntries_ = maxEntries < 1 ? 1 : maxEntries;
    maxCost_ = maxCost;
    while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_))
      Erase(index_.find(order_.back().key));
  }
  void Clear() {
    index_.clear();
    order_.clear();
    cost_ = 0;
  }
  std::size_t Size() const { return order_.size(); }
  std::size_t Cost() const { return cost_; }

 private:
  struct Entry {
    std::string key;
    Value value;
    std::size_t cost;
  };
  using Iterator = typename std::list<Entry>::iterator;

  void Erase(typename std::unordered_map<std::string, Iterator>::iterator it) {
    cost_ -= it->second->cost;
    order_.erase(it->second);
    index_.erase(it);
  }

  std::size_t maxEntries_, maxCost_, cost_ = 0;
  std::list<Entry> order_;
  std::unordered_map<std::string, Iterator> index_;
};

}  // namespace Platform
