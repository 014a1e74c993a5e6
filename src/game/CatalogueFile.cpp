#include "game/CatalogueFile.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "game/GameController.h"
#include "platform/FileText.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "shell/SaveManager.h"

namespace Tessary {

using Platform::JsonValue;
using Platform::Log::Error;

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
bool IsPlainRelativePath(std::string_view path) {
  if (path.empty() || path[0] == '/' || path.find_first_of(":\\") != std::string_view::npos) return false;
  for (size_t start = 0; start <= path.size();) {
    size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// The list under `key`; a member of another type is logged (the owner is left without that
// list rather than read wrongly) and reads as empty.
std::vector<JsonValue> ListMember(const JsonValue& json, const char* key, const std::string& where) {
  JsonValue member = json[key];
  if (!member.IsArray() && json.Has(key))
    Error("[GameController] The catalogue's \"" + std::string(key) + "\" of " + where +
          " is not a list; it is read as empty");
  return member.AsArray();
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

namespace {

// Whether the file a path names really lies inside `folder` (itself resolved): a symbolic link
// in the catalogue's folder may point anywhere, so the check is made on the path with every
// link followed.
bool ResolvesInside(const std::filesystem::path& folder, const std::string& path) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
  if (error || folder.empty()) return false;
  auto [inFolder, inReal] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
  return inFolder == folder.end() && inReal != real.end();
}

// The catalogue keeps every level's text, so that neither finding the next level nor any later
// lookup waits on the disk. Reading a thousand small files is system calls more than bytes, so
// they are read on a few threads at once.
void ReadLevelTexts(std::vector<PackInfo>& packs, const std::filesystem::path& folder) {
  std::vector<LevelFileSource*> sources;
  for (auto& pack : packs)
    for (auto& category : pack.categoryInfos)
      for (auto& file : category.levelFiles)
        if (file.IsResource()) sources.push_back(&file);
  std::vector<std::optional<std::string>> texts(sources.size());
  std::vector<char> outside(sources.size(), 0);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < sources.size(); i = next++) {
      if (!ResolvesInside(folder, sources[i]->ResourcePath()))
        outside[i] = 1;
      else
        texts[i] = Platform::ReadFileText(sources[i]->ResourcePath());
    }
  };
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  threads = unsigned(std::min<size_t>(threads, (sources.size() + 63) / 64));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  for (size_t i = 0; i < sources.size(); ++i) {
    if (outside[i]) {
      Error("[GameController] The level file " + sources[i]->ResourcePath() +
            " leads outside the catalogue folder; the level is left empty");
      *sources[i] = LevelFileSource();
    } else if (!texts[i]) {
      Error("[GameController] Could not read the level file " + sources[i]->ResourcePath());
      *sources[i] = LevelFileSource();
    } else {
      *sources[i] = LevelFileSource(std::move(*texts[i]));
    }
  }
}

}  // namespace

std::optional<std::vector<PackInfo>> ReadCatalogue(const std::string& path) {
  auto text = Platform::ReadFileText(path);
  if (!text) {
    Error("[GameController] Could not read the catalogue " + path);
    return std::nullopt;
  }
  std::string error;
  auto json = JsonValue::Parse(*text, &error);
  if (!json || !json->IsObject()) {
    Error("[GameController] The catalogue " + path +
          " is not a catalogue: " + (json ? std::string("its top level is not an object") : error));
    return std::nullopt;
  }
  std::string folder;
  if (auto slash = path.find_last_of('/'); slash != std::string::npos) folder = path.substr(0, slash + 1);

  std::vector<PackInfo> packs;
  for (const auto& packJson : ListMember(*json, "packs", "the catalogue " + path)) {
    PackInfo pack;
    pack.packName = packJson["packName"].AsString();
    pack.subName = packJson["subName"].AsString();
    std::string where = "pack \"" + pack.packName + "\"";
    pack.lineColor = ColorMember(packJson, "lineColor", where);
    pack.tileColor = ColorMember(packJson, "tileColor", where);
    pack.background = packJson["background"].AsString();
    for (const auto& categoryJson : ListMember(packJson, "categories", where)) {
      CategoryInfo category;
      category.displayName = categoryJson["displayName"].AsString();
      category.coinsAwarded = categoryJson["coinsAwarded"].AsInt();
      category.distanceTo = categoryJson["distanceTo"].AsInt();
      category.background = categoryJson["background"].AsString();
      for (const auto& levelPath : ListMember(categoryJson, "levels", "category \"" + category.displayName + "\"")) {
        std::string relative = levelPath.AsString();
        if (!IsPlainRelativePath(relative)) {
          Error("[GameController] The catalogue's level path \"" + relative + "\" in category " + category.displayName +
                " leaves the catalogue folder; the level is left empty");
          category.levelFiles.emplace_back(std::nullopt);
          continue;
        }
        category.levelFiles.push_back(LevelFileSource::Resource(folder + relative));
      }
      pack.categoryInfos.push_back(std::move(category));
    }
    packs.push_back(std::move(pack));
  }
  std::error_code resolveError;
  std::filesystem::path realFolder = std::filesystem::canonical(folder.empty() ? "." : folder, resolveError);
  ReadLevelTexts(packs, resolveError ? std::filesystem::path() : realFolder);
  return packs;
}

bool GameController::LoadCatalogue(const std::string& path) {
  // A returning player's progress section is read and checked on a worker meanwhile: both are
  // start-up reads of their own files and neither needs the other. The store is not used by
  // anything else until the worker is joined below.
  prefetched_.reset();
  auto* store = Fernwick::SaveManager::Exists() ? Fernwick::SaveManager::Instance() : nullptr;
  std::optional<WriterSection> section;
  std::jthread sectionReader;  // joins on the way out, whatever happens
  std::string id = SaveId();
  if (store && !id.empty() && id != "save")
    sectionReader = std::jthread([store, id, &section] {
      if (auto text = store->LoadSaveText(id)) section = ReadWriterForm(*text);
    });
  auto packs = ReadCatalogue(path);
  if (sectionReader.joinable()) sectionReader.join();
  if (section) prefetched_ = PrefetchedSection{std::move(*section), id, store};
  if (!packs) return false;
  packInfos = std::move(*packs);
  return true;
}

}  // namespace Tessary
