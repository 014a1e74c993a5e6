/*
 * On each update, derives the object's name from the list item component beside it, so a reused
 * row follows its new contents. A row whose component or caption is not there yet keeps its old
 * name.
 */
#include "app/ListItemName.h"

#include <string>

#include "game/GameController.h"
#include "game/PackInfo.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shell/CategoryItemUI.h"
#include "shell/LevelItemUI.h"

namespace Quill {

namespace {

// Matches by address, not by content: a copy of a pack gives -1, as does a missing controller.
int PackIndexOf(const Tessary::PackInfo* pack) {
  auto* gc = Tessary::GameController::Exists() ? Tessary::GameController::Instance() : nullptr;
  if (!gc || !pack) return -1;
  const auto& packs = gc->PackInfos();
  for (size_t i = 0; i < packs.size(); ++i)
    if (&packs[i] == pack) return int(i);
  return -1;
}

}  // namespace

void ListItemName::OnUpdate(float) {
  std::string name;
  if (kind == Kind::Category) {
    auto* item = gameObject()->GetComponent<Tessary::CategoryItemUI>();
    if (!item) return;
    // The pointer form of any_cast gives null for empty or differently typed Data, and the name
    // then starts with "Category_-1_".
    auto* const* pack = std::any_cast<Tessary::PackInfo*>(&item->Data);
    name = "Category_" + std::to_string(PackIndexOf(pack ? *pack : nullptr)) + "_" + std::to_string(item->Index);
  } else {
    auto* item = gameObject()->GetComponent<Tessary::LevelItemUI>();
    if (!item || !item->displayNameText) return;
    // The caption is "LEVEL <n>": the number is the game level number.
    const std::string& caption = item->displayNameText->text();
    // "LEVEL 12" becomes "Level_12"; a caption without a space leaves the name alone.
    auto space = caption.rfind(' ');
    if (space == std::string::npos) return;
    name = "Level_" + caption.substr(space + 1);
  }
  if (name != gameObject()->name()) gameObject()->SetName(name);
}

}  // namespace Quill
