#include "shell/ExtraWordsPopup.h"

#include "game/ActiveLevel.h"
#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "services/WordDefinitionManager.h"

void ExtraWord::LoadBonusWord() {
  if (WordDefinitionManager::instance) WordDefinitionManager::instance->LoadBonusWord(word);
}

std::vector<std::string> ExtraWordsPopup::ExtraWordsOf(const Tessary::ActiveLevel& level) {
  std::vector<std::string> out;
  if (!level.levelSaveData || !level.levelData) return out;
  const auto& targets = level.levelData->Words();
  for (const auto& found : level.levelSaveData->foundWords) {
    bool isTarget = false;
    for (const auto& w : targets)
      if (w.Word == found) isTarget = true;
    if (!isTarget) out.push_back(found);
  }
  return out;
}

void ExtraWordsPopup::OnShowing(const std::optional<Fernwick::PopupData>& inData) {
  if (!content) return;
  for (auto* child : content->children()) scene().Destroy(child);
  auto* controller = Tessary::GameController::Instance();
  if (!controller || !controller->CurrentActiveLevel()) return;
  for (const auto& text : ExtraWordsOf(*controller->CurrentActiveLevel())) {
    auto* row = scene().CreateObject("ExtraWord " + text, content);
    auto* entry = row->AddComponent<ExtraWord>();
    entry->word = Tessary::ToLower(text);
  }
}
