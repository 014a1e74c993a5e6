#include "game/CatalogueFile.h"

#include <fstream>
#include <sstream>

#include "game/GameController.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace Tessary {

using Platform::JsonValue;
using Platform::Log::Error;

std::optional<std::string> ReadResourceText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

std::optional<Platform::Color> ParseHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  auto hexDigit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  float channel[4] = {1, 1, 1, 1};
  for (size_t k = 0; k * 2 + 1 < text.size(); ++k) {
    int hi = hexDigit(text[1 + 2 * k]), lo = hexDigit(text[2 + 2 * k]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channel[k] = float(hi * 16 + lo) / 255.0f;
  }
  return Platform::Color{channel[0], channel[1], channel[2], channel[3]};
}

namespace {

// A level path must stay inside the catalogue's folder.
bool IsPlainRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) return false;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part == ".." || part.find('\\') != std::string::npos) return false;
  return true;
}

Platform::Color ColorMember(const JsonValue& json, const char* key, const std::string& where) {
  if (!json.Has(key)) return {1, 1, 1, 1};
  auto color = ParseHexColor(json[key].AsString());
  if (!color) {
    Error("[GameController] The catalogue's " + std::string(key) + " of " + where + " is not a #RRGGBB(AA) colour");
    return {1, 1, 1, 1};
  }
  return *color;
}

}  // namespace

std::optional<std::vector<PackInfo>> ReadCatalogue(const std::string& path) {
  auto text = ReadResourceText(path);
  if (!text) {
    Error("[GameController] Could not read the catalogue " + path);
    return std::nullopt;
  }
  std::string error;
  auto json = JsonValue::Parse(*text, &error);
  if (!json || !json->IsObject()) {
    Error("[GameController] The catalogue " + path + " is not a catalogue: " +
          (json ? std::string("its top level is not an object") : error));
    return std::nullopt;
  }
  std::string folder;
  if (auto slash = path.find_last_of('/'); slash != std::string::npos) folder = path.substr(0, slash + 1);

  std::vector<PackInfo> packs;
  for (const auto& packJson : (*json)["packs"].AsArray()) {
    PackInfo pack;
    pack.packName = packJson["packName"].AsString();
    pack.subName = packJson["subName"].AsString();
    std::string where = "pack \"" + pack.packName + "\"";
    pack.lineColor = ColorMember(packJson, "lineColor", where);
    pack.tileColor = ColorMember(packJson, "tileColor", where);
    pack.background = packJson["background"].AsString();
    for (const auto& categoryJson : packJson["categories"].AsArray()) {
      CategoryInfo category;
      category.displayName = categoryJson["displayName"].AsString();
      category.coinsAwarded = categoryJson["coinsAwarded"].AsInt();
      category.distanceTo = categoryJson["distanceTo"].AsInt();
      category.background = categoryJson["background"].AsString();
      for (const auto& levelPath : categoryJson["levels"].AsArray()) {
        std::string relative = levelPath.AsString();
        if (!IsPlainRelativePath(relative)) {
          Error("[GameController] The catalogue's level path \"" + relative + "\" in category " +
                category.displayName + " leaves the catalogue folder; the level is left empty");
          category.levelFiles.emplace_back(std::nullopt);
          continue;
        }
        auto levelText = ReadResourceText(folder + relative);
        if (!levelText) Error("[GameController] Could not read the level file " + folder + relative);
        category.levelFiles.push_back(std::move(levelText));
      }
      pack.categoryInfos.push_back(std::move(category));
    }
    packs.push_back(std::move(pack));
  }
  return packs;
}

bool GameController::LoadCatalogue(const std::string& path) {
  auto packs = ReadCatalogue(path);
  if (!packs) return false;
  packInfos = std::move(*packs);
  return true;
}

}  // namespace Tessary
