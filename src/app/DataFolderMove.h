#pragma once
// Earlier versions kept the player's data in a doubled folder (Quillmere/Quillmere/ under the
// user data folder). On the first start with the new folder the old one's files are moved over,
// so nobody loses a save by updating.
#include <string>

namespace Quill {

// Moves every entry of `oldFolder` into `newFolder` when the new folder holds nothing yet, then
// removes the old folder and its parent when they are left empty. A new folder that already has
// files wins: the old one is left alone (and logged), never merged. Returns true when files moved.
bool MoveOldDataFolder(const std::string& oldFolder, const std::string& newFolder);

}  // namespace Quill
