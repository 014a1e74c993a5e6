#pragma once
// Read-only memory mappings of whole files.
#include <cstddef>
#include <string>

namespace Platform::Os {

// Maps the whole of `path` read-only; null (with `error` saying why) when it cannot, or when the
// file is empty. `size` receives the mapping's length.
void* MapFileReadOnly(const std::string& path, std::size_t& size, std::string* error);
// Drops the pages of a mapping MapFileReadOnly made from this process's resident memory; they
// are read again, unchanged, when next touched.
void ReleaseMappedPages(const void* data, std::size_t size);
// Releases a mapping MapFileReadOnly made.
void UnmapFile(void* data, std::size_t size);

}  // namespace Platform::Os
