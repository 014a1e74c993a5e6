/*
 * Lists the level's found words that are not targets, using pooled rows. Each showing returns the
 * old rows to the pool, works out the extra words from the active level's save data and takes a
 * row for each. A row can then pass its word to WordDefinitionManager.
 */
#include "shell/ExtraWordsPopup.h"

#include "game/ActiveLevel.h"
#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/WordDefinitionManager.h"

void ExtraWord::SetWord(const std::string& foundText) {
  if (text) text->SetText(foundText);
  // The label keeps the spelling as found while the word is lowered: "HELLO" stays on screen and
  // "hello" is looked up.
  word = Tessary::ToLower(foundText);
}

void ExtraWord::OnStart() {
  // A word already given by SetWord wins over the label.
  if (word.empty() && text) word = Tessary::ToLower(text->text());
}

void ExtraWord::LoadBonusWord() {
  if (WordDefinitionManager::instance && !word.empty()) WordDefinitionManager::instance->LoadBonusWord(word);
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

void ExtraWordsPopup::Initialize() { MakePool(); }

void ExtraWordsPopup::MakePool() {
  // Without a template the flag stays unset, so a template assigned after Initialize is picked up
  // at the next showing.
  if (poolMade_ || !extraWordTemplate) return;
  poolMade_ = true;
  // Free rows wait, inactive, in a container of their own so the list holds only shown rows.
  extraWordPool = Tessary::ObjectPool(
      extraWordTemplate, 0, Tessary::ObjectPool::CreatePoolContainer(gameObject(), "extra_word_pool_container"));
}

std::vector<ExtraWord*> ExtraWordsPopup::ShownRows() const {
  std::vector<ExtraWord*> rows;
  if (!content) return rows;
  // The order of the children is the list order; inactive, destroyed or unrelated children are
  // skipped.
  for (auto* child : content->children())
    if (child->activeSelf() && !child->IsDestroyed())
      if (auto* row = child->GetComponent<ExtraWord>()) rows.push_back(row);
  return rows;
}

void ExtraWordsPopup::OnShowing(const std::optional<Fernwick::PopupData>& inData) {
  Popup::OnShowing(inData);
  MakePool();
  // Done before the early returns below, so a showing without an active level lists nothing
  // instead of the previous level's words.
  extraWordPool.ReturnAllObjectsToPool();
  if (!content) return;
  auto* controller = Tessary::GameController::Exists() ? Tessary::GameController::Instance() : nullptr;
  if (!controller || !controller->CurrentActiveLevel()) return;
  for (const auto& found : ExtraWordsOf(*controller->CurrentActiveLevel())) {
    auto* row = extraWordPool.GetObject<ExtraWord>(content);
    if (row) row->SetWord(found);
  }
}
