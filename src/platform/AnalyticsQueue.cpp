/*
 * Keeps batches as files whose names sort in the order they were added, so the folder itself is
 * the queue and outlives a restart. Construction scans the folder to restore the count and the
 * next sequence number. Adding writes a file under that number, while the taking side lists the
 * names, reads a body, then deletes the file or moves it to a subfolder. Both sides change the
 * atomic count, which has to follow the files that really come and go.
 */
#include "platform/AnalyticsQueue.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/AppStorage.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace Platform {

namespace {

// Zero padding to a fixed width makes text order equal number order: "0000000000000009" sorts
// before "0000000000000010".
constexpr std::size_t kSequenceDigits = 16;
constexpr const char* kRefusedFolder = "refused";

bool IsHex(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// "<16 digits>-<32 hex>.json" -> the entry; anything else (temporaries, strays) is not a batch.
std::optional<AnalyticsQueue::Entry> ParseName(const std::string& name) {
  // 16 + 1 + 32 + 5 = 54 characters. Checking the exact length first is what makes the fixed
  // offsets below valid.
  constexpr std::size_t kLength = kSequenceDigits + 1 + 32 + 5;
  if (name.size() != kLength || name[kSequenceDigits] != '-' || name.substr(kLength - 5) != ".json")
    return std::nullopt;
  std::string_view digits(name.data(), kSequenceDigits);
  // The constructor relies on this check: 16 decimal digits always convert with std::stoull and
  // fit in 64 bits.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::string id = name.substr(kSequenceDigits + 1, 32);
  if (!IsHex(id)) return std::nullopt;
  return AnalyticsQueue::Entry{name, id};
}

std::string InFolder(const std::string& name) { return std::string(AnalyticsQueue::kFolder) + "/" + name; }

}  // namespace

// A limit of 0 is raised to 1, so the queue can hold at least the batch being added.
AnalyticsQueue::AnalyticsQueue(std::size_t maxBatches) : maxBatches_(std::max<std::size_t>(1, maxBatches)) {
  auto pending = Pending();
  count_ = pending.size();
  // Pending() is sorted, so the last name carries the highest number; after a last file numbered
  // 41, the next is 42.
  if (!pending.empty()) nextSequence_ = std::stoull(pending.back().name.substr(0, kSequenceDigits)) + 1;
}

std::string AnalyticsQueue::NewId() {
  // One generator per thread needs no lock; two 32-bit draws make up its 64-bit seed.
  static thread_local std::mt19937_64 generator{[] {
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
  }()};
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(generator()),
                static_cast<unsigned long long>(generator()));
  return text;
}

bool AnalyticsQueue::EnsureFolder() const {
  auto path = AppStorage::PathFor(kFolder);
  if (!path) return false;
  std::error_code error;
  fs::create_directories(*path, error);
  if (error) Log::Error("[Analytics] Cannot make the upload queue folder " + *path + ": " + error.message());
  return !error;
}

bool AnalyticsQueue::Add(const std::string& batchId, const std::string& body) {
  if (!EnsureFolder()) return false;
  // The cheap count is tested first, so the folder is listed only when the queue seems full.
  if (count_.load() >= maxBatches_) {
    auto pending = Pending();
    // With a limit of 3 and 3 files, 3 + 1 - 3 = 1 is dropped to make room. If the other thread
    // has emptied some meanwhile, the excess is 0 and nothing goes.
    std::size_t excess = pending.size() + 1 > maxBatches_ ? pending.size() + 1 - maxBatches_ : 0;
    for (std::size_t i = 0; i < excess; ++i) Remove(pending[i]);
    if (excess)
      Log::Warning("[Analytics] Upload queue full: dropped the " + std::to_string(excess) + " oldest batches");
  }
  char sequence[kSequenceDigits + 1];
  // The number is used up even when the write fails; a gap does no harm, since only the order
  // matters.
  std::snprintf(sequence, sizeof sequence, "%016llu", static_cast<unsigned long long>(nextSequence_++));
  // Counted before it can be seen: the sending thread may take it before WriteText returns.
  ++count_;
  if (AppStorage::WriteText(InFolder(std::string(sequence) + "-" + batchId + ".json"), body)) return true;
  --count_;
  return false;
}

std::vector<AnalyticsQueue::Entry> AnalyticsQueue::Pending() const {
  std::vector<Entry> entries;
  auto path = AppStorage::PathFor(kFolder);
  std::error_code error;
  if (!path || !fs::is_directory(*path, error)) return entries;
  // Subfolders are not entered, so refused batches stay out of the list. An error ends the walk
  // and leaves the names found so far.
  for (fs::directory_iterator it(*path, error), end; !error && it != end; it.increment(error))
    if (auto entry = ParseName(it->path().filename().string())) entries.push_back(std::move(*entry));
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

std::optional<std::string> AnalyticsQueue::Read(const Entry& entry) const {
  return AppStorage::ReadText(InFolder(entry.name));
}

bool AnalyticsQueue::Remove(const Entry& entry) {
  bool removed = AppStorage::Delete(InFolder(entry.name));
  // Counted down only when a file really went, so a second Remove of the same entry cannot lower
  // the count twice.
  if (removed) --count_;
  return removed;
}

bool AnalyticsQueue::SetAside(const Entry& entry) {
  auto refused = AppStorage::PathFor(InFolder(kRefusedFolder));
  std::error_code error;
  if (refused) fs::create_directories(*refused, error);
  bool moved = refused && !error &&
               AppStorage::Rename(InFolder(entry.name), InFolder(std::string(kRefusedFolder) + "/" + entry.name));
  // A batch that cannot be moved is deleted instead; left in place, it would come up again as the
  // oldest.
  if (!moved) return Remove(entry);
  --count_;
  return true;
}

}  // namespace Platform
