#pragma once
// The whole decompressed content of gzip data (a dictzip file is gzip too), or nothing when it
// is damaged.
#include <optional>
#include <string>
#include <string_view>

std::optional<std::string> Gunzip(std::string_view compressed);
