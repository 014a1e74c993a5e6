/*
 * Inflates gzip data held in memory into one growing string with zlib, accepting it only if the
 * stream reaches its end.
 */
#include "Gunzip.h"

#include <zlib.h>

std::optional<std::string> Gunzip(std::string_view compressed) {
  z_stream z{};
  // Adding 16 makes zlib expect a gzip header.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  std::string out;
  out.resize(compressed.size() * 4 + 4096);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  z.avail_in = uInt(compressed.size());
  int status = Z_OK;
  while (status == Z_OK) {
    // Doubles a full buffer: 1000 input bytes start with 8096, then 16192.
    if (z.total_out == out.size()) out.resize(out.size() * 2);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + z.total_out);
    z.avail_out = uInt(out.size() - z.total_out);
    status = inflate(&z, Z_NO_FLUSH);
  }
  std::size_t used = z.total_out;
  inflateEnd(&z);
  if (status != Z_STREAM_END) return std::nullopt;
  out.resize(used);
  return out;
}
