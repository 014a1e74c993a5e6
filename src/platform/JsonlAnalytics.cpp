/*
 * Records analytics events as JSON lines in a local file and, when an upload address is set,
 * queues the same batches for upload. Events collect in `pending_` on the caller's side, HandOver
 * moves a full batch into `handed_`, and a writer thread appends it to the file and adds it to the
 * upload queue. `mutex_` guards `handed_`, `writing_` and `stop_`, but not `pending_`, so
 * recording, Start and Flush must not run at the same time. Files are rotated by size.
 */
#include "platform/JsonlAnalytics.h"

#include <filesystem>
#include <system_error>

#include "platform/AnalyticsLine.h"
#include "platform/AnalyticsQueue.h"
#include "platform/AppStorage.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace Platform {

namespace {

// The match is exact, so uppercase digits or a trailing newline make LoadInstallId replace the
// stored id.
bool IsHexId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The install's id, made once and kept beside the events.
std::string LoadInstallId() {
  if (auto stored = AppStorage::ReadText(JsonlAnalytics::kInstallIdFile); stored && IsHexId(*stored)) return *stored;
  std::string id = AnalyticsQueue::NewId();
  if (!AppStorage::WriteText(JsonlAnalytics::kInstallIdFile, id))
    Log::Warning("[Analytics] The install id could not be kept; the next start makes another");
  return id;
}

// Index 1 is the newest rotated file; higher numbers are older.
std::string RotatedName(int index) { return "analytics." + std::to_string(index) + ".jsonl"; }

}  // namespace

JsonlAnalytics::JsonlAnalytics(Settings settings) : settings_(std::move(settings)) {
  if (settings_.batchEvents == 0) settings_.batchEvents = 1;
  path_ = AppStorage::PathFor(kFileName).value_or("");
  installId_ = LoadInstallId();
  if (!settings_.uploadUrl.empty()) {
    if (!IsUploadUrl(settings_.uploadUrl) || !settings_.post) {
      Log::Error("[Analytics] The upload address \"" + settings_.uploadUrl +
                 "\" is not an http or https address; events stay on this device");
    } else {
      queue_ = std::make_shared<AnalyticsQueue>();
      uploader_ =
          std::make_unique<AnalyticsUploader>(queue_, settings_.uploadUrl, settings_.post, settings_.uploadTiming);
    }
  }
  pending_.lines.reserve(settings_.batchEvents * 256);
  // Started last, because the loop uses the path, queue and uploader set up above.
  writer_ = std::thread([this] { WriterLoop(); });
}

// The order matters: Flush gets the remaining events written, even if Start was never called, and
// the writer is joined before the file and the uploader it uses go away.
JsonlAnalytics::~JsonlAnalytics() {
  Flush();
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  writer_.join();
  if (file_) std::fclose(file_);
  uploader_.reset();
}

void JsonlAnalytics::SetLogLevel(AnalyticsLogLevel level) { logLevel_ = level; }
void JsonlAnalytics::SetClientVersion(const std::string& version) { clientVersion_ = version; }

void JsonlAnalytics::Start() {
  started_ = true;
  if (logLevel_ == AnalyticsLogLevel::Verbose || logLevel_ == AnalyticsLogLevel::Info)
    Log::Info("[Analytics] Recording events to " + path_ +
              (uploader_ ? " and uploading them to " + settings_.uploadUrl : ""));
  // Events recorded before Start only pile up. With a batch size of 10, a backlog of 12 leaves
  // here as one batch, while 7 wait for three more.
  if (pending_.events >= settings_.batchEvents) HandOver();
}

void JsonlAnalytics::RecordEvent(const AnalyticsEvent& event) {
  AppendAnalyticsLine(pending_.lines, Clock::WallMilliseconds(), event);
  if (++pending_.events >= settings_.batchEvents && started_) HandOver();
}

void JsonlAnalytics::HandOver() {
  if (pending_.events == 0) return;
  // The version is stamped at hand-over, so it covers events recorded before it was last set.
  pending_.client = clientVersion_;
  Batch next;
  // The capacity is read before the move below takes the buffer away.
  next.lines.reserve(pending_.lines.capacity());
  {
    std::lock_guard lock(mutex_);
    handed_.push_back(std::move(pending_));
  }
  pending_ = std::move(next);
  changed_.notify_all();
}

void JsonlAnalytics::Flush() {
  HandOver();
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the last batch may have been taken off it and still be on its
  // way to disk, which `writing_` shows.
  changed_.wait(lock, [&] { return handed_.empty() && !writing_; });
  if (file_) std::fflush(file_);
}

void JsonlAnalytics::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || !handed_.empty(); });
    // An empty queue here means `stop_` woke the thread, so batches still queued at shutdown are
    // written first.
    if (handed_.empty()) return;
    Batch batch = std::move(handed_.front());
    handed_.pop_front();
    writing_ = true;
    // Unlocked while writing, so a HandOver never waits for the disk.
    lock.unlock();
    Write(batch);
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

bool JsonlAnalytics::OpenFile() {
  if (file_) return true;
  if (path_.empty()) return false;
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) {
    Log::Error("[Analytics] Cannot open " + path_ + " for writing; events are dropped");
    return false;
  }
  std::error_code error;
  // Appending continues a file from an earlier run, so its existing bytes count towards rotation.
  fileSize_ = fs::file_size(path_, error);
  if (error) fileSize_ = 0;
  return true;
}

void JsonlAnalytics::Write(const Batch& batch) {
  if (OpenFile()) {
    bool written = std::fwrite(batch.lines.data(), 1, batch.lines.size(), file_) == batch.lines.size();
    // Out of the process's buffer at once: a crash of the game after this keeps the batch.
    written = std::fflush(file_) == 0 && written;
    if (!written) Log::Error("[Analytics] Writing " + path_ + " failed; some events may be missing from it");
    fileSize_ += batch.lines.size();
    // Checked after the write, so a batch is never split over two files, and a file can pass the
    // limit by up to one batch.
    if (fileSize_ >= settings_.rotateBytes) Rotate();
  }
  // Uploading does not depend on the file: a batch is queued even if it could not be written.
  if (!queue_) return;
  std::string id = AnalyticsQueue::NewId();
  if (queue_->Add(id, UploadBody(id, batch))) uploader_->Notify();
}

void JsonlAnalytics::Rotate() {
  // Closed before renaming, since Windows can refuse to rename an open file; the next Write opens
  // a fresh one.
  std::fclose(file_);
  file_ = nullptr;
  if (settings_.keepRotated <= 0) {
    AppStorage::Delete(kFileName);
  } else {
    AppStorage::Delete(RotatedName(settings_.keepRotated));
    bool kept = true;
    // Goes from the oldest down so no rename meets a name still in use: when keeping 3, file 3 is
    // deleted, 2 becomes 3, 1 becomes 2 and the current file becomes 1.
    for (int i = settings_.keepRotated - 1; i >= 1; --i)
      if (AppStorage::Exists(RotatedName(i))) kept = AppStorage::Rename(RotatedName(i), RotatedName(i + 1)) && kept;
    kept = AppStorage::Rename(kFileName, RotatedName(1)) && kept;
    if (!kept) Log::Warning("[Analytics] An older event file could not be renamed while rotating");
  }
  fileSize_ = 0;
}

std::string JsonlAnalytics::UploadBody(const std::string& batchId, const Batch& batch) const {
  std::string body;
  body.reserve(batch.lines.size() + 200);
  body += "{\"batch\":";
  AppendJsonString(body, batchId);
  body += ",\"install\":";
  AppendJsonString(body, installId_);
  body += ",\"client\":";
  AppendJsonString(body, batch.client);
  body += ",\"events\":[";
  // The lines are the events, one per '\n'; in the array they are separated by commas.
  for (char c : batch.lines) body += c == '\n' ? ',' : c;
  // Two lines "a\nb\n" become "a,b,", and the last comma must go for the array to be valid JSON.
  if (body.back() == ',') body.pop_back();
  body += "]}";
  return body;
}

}  // namespace Platform
