#pragma once
// A whole file mapped read-only into memory: pages are read from disk only when first touched,
// so opening even a large file costs a few system calls and no reading.
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps `path`; on failure returns false with `error` saying why (the file stays unmapped).
  bool Open(const std::string& path, std::string* error = nullptr);
  // A file is mapped.
  bool IsOpen() const { return data_ != nullptr; }
  // The mapped bytes; empty while nothing is mapped. Valid until this object goes or maps again.
  std::string_view Bytes() const { return {static_cast<const char*>(data_), size_}; }
  // Each touched page brings its neighbours in too; for a large file read here and there this
  // lets what was read leave resident memory (the bytes stay valid and are read again on use).
  void ReleasePages() const;

 private:
  void Close();
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace Platform
