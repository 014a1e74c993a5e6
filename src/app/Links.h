#pragma once
// The addresses the game opens: its own pages. The site is a placeholder under the reserved
// ".example" domain until the game has a home on the web; change it here and every link follows.
#include <string>

namespace Quill::Links {

inline const std::string kWebsite = "https://quillmere.example";
inline const std::string kSupport = kWebsite + "/support";
inline const std::string kPrivacyPolicy = kWebsite + "/privacy";
// Where a player rates the game (the store page of the Android build, once it is published).
inline const std::string kStorePage = kWebsite + "/rate";
inline const std::string kStorePageIos = kWebsite + "/rate";

}  // namespace Quill::Links
