#pragma once
// A map that scene data can hold as two parallel lists. Code works with the map; the lists are
// what gets stored: load them and call OnAfterDeserialize, call OnBeforeSerialize before
// storing them back. The map keeps insertion order, so storing writes the pairs back in the
// order they were loaded or added.
#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Log.h"

template <class K, class V, class Hash = std::hash<K>>
class SerializedDictionary {
 public:
  std::vector<K> keyData;
  std::vector<V> valueData;

  // Rebuilds the map from the lists: pair i is (keyData[i], valueData[i]) while both lists have
  // an element i. A repeated key is a fault in the data: it is logged and the first pair kept.
  void OnAfterDeserialize() {
    Clear();
    std::size_t pairs = std::min(keyData.size(), valueData.size());
    if (keyData.size() != valueData.size())
      Platform::Log::Warning("[SerializedDictionary]: " + std::to_string(keyData.size()) + " keys but " +
                             std::to_string(valueData.size()) + " values; the unpaired ones are ignored");
    for (std::size_t i = 0; i < pairs; ++i) {
      if (Contains(keyData[i])) {
        Platform::Log::Error("[SerializedDictionary]: Error! Key at index " + std::to_string(i) +
                             " occurs twice; the first one is kept");
        continue;
      }
      Set(keyData[i], valueData[i]);
    }
  }
  // Refills the lists from the map, in the map's order.
  void OnBeforeSerialize() {
    keyData.clear();
    valueData.clear();
    for (const auto& [key, value] : entries_) {
      keyData.push_back(key);
      valueData.push_back(value);
    }
  }

  // Adds or replaces.
  V& Set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) return entries_[it->second].second = std::move(value);
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return entries_.back().second;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  std::size_t count(const K& key) const { return index_.count(key); }
  // The value of `key`, or null.
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + std::ptrdiff_t(at));
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  // The pairs in order.
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  std::vector<std::pair<K, V>> entries_;
  std::unordered_map<K, std::size_t, Hash> index_;
};
