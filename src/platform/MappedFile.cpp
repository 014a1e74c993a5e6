/*
 * Owns one mapping as a pointer and size that are set, moved and cleared together. Moving empties
 * the source, so its destructor can't unmap the bytes the new owner holds.
 */
#include "platform/MappedFile.h"

#include <utility>

#include "platform/os/FileMapping.h"

namespace Platform {

MappedFile::~MappedFile() { Close(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    Close();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void MappedFile::Close() {
  Os::UnmapFile(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

void MappedFile::ReleasePages() const { Os::ReleaseMappedPages(data_, size_); }

bool MappedFile::Open(const std::string& path, std::string* error) {
  // The earlier mapping goes first, so a failed Open leaves nothing mapped.
  Close();
  data_ = Os::MapFileReadOnly(path, size_, error);
  return data_ != nullptr;
}

}  // namespace Platform
