/*
 * Drives a word's letter cells through Blank, Hint and Found and plays the effects that go with
 * each change. The subclass supplies the cells through GetWordGridCells, and reveals then pass
 * through SetWordBoardState, which updates the cell first and animates it afterwards. Coins are
 * paid before the state changes, because the payment depends on the cell still being Blank.
 * Restoring a saved level takes the same path with animation and coins turned off.
 */
#include "board/WordBoard.h"

#include "board/UIAnimation.h"
#include "game/ActiveLevel.h"
#include "game/CoinController.h"
#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Motion.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenService.h"

namespace Tessary {

using State = WordBoardCell::State;

Platform::Color WordBoard::FoundTileColor(const ActiveLevel& level) const {
  return foundTileColor ? foundTileColor(level) : level.TileColor();
}

// Found is final: a later hint, or a second word crossing the cell, leaves it untouched and
// replays nothing. The new state is applied at once even when an animation follows, so game logic
// never waits for the visuals.
void WordBoard::SetWordBoardState(WordBoardCell* cell, State state, bool animate, float startDelay) {
  if (!cell || cell->CurrentState() == State::Found) return;
  State old = cell->CurrentState();
  cell->SetState(state);
  // From here on the work is purely visual. Pairs not listed below, such as Hint to Hint, change
  // without animation.
  if (!animateInCells || !animate) return;

  auto configure = [&](UIAnimation* anim) {
    anim->style = UIAnimation::Style::Custom;
    anim->animationCurve = animationCurve;
    anim->startDelay = startDelay;
    anim->startOnFirstFrame = true;  // nothing flashes during the delay
    anim->Play();
  };
  auto fadeIn = [&](Platform::Graphic* g) {
    if (!g) return;
    // SetState has already given the letter its final colour, so both ends of the fade are spelled
    // out from it and differ in alpha alone.
    Platform::Color c = g->color();
    configure(UIAnimation::Color(g, c.WithAlpha(0), c.WithAlpha(1), animationDuration));
  };
  auto scaleIn = [&](Platform::Text* t) {
    if (!t) return;
    configure(UIAnimation::ScaleX(&t->rectTransform(), 0, 1, animationDuration));
    configure(UIAnimation::ScaleY(&t->rectTransform(), 0, 1, animationDuration));
  };

  if (old == State::Blank && state == State::Hint) {
    fadeIn(cell->letterText);
    scaleIn(cell->letterText);
  } else if (old == State::Blank && state == State::Found) {
    fadeIn(cell->letterText);
    fadeIn(cell->letterBackground);
    scaleIn(cell->letterText);
  } else if (old == State::Hint && state == State::Found) {
    fadeIn(cell->letterBackground);
    // From the hinted letter as it shows: the normal colour's alpha only hides blank letters.
    if (cell->letterText)
      configure(UIAnimation::Color(cell->letterText, cell->LetterColor(State::Hint), cell->LetterColor(State::Found),
                                   animationDuration));
  }
}

// Cells off the grid are skipped but still count in the delay, so the reveal keeps its rhythm:
// with the default 0.01 s the third letter starts at 0.02 s whether or not the second exists.
void WordBoard::ShowWord(const WordData& word, bool animate, bool awardCoins) {
  std::vector<WordBoardCell*> cells = GetWordGridCells(word);
  std::vector<Platform::RectTransform*> coins;
  for (size_t i = 0; i < cells.size(); i++) {
    WordBoardCell* cell = cells[i];
    if (!cell) continue;
    // HasCoin stays true after a coin is paid, so the Blank test is what prevents a second payment
    // for a letter already hinted or crossed by a found word. It has to run before the state
    // change below.
    if (awardCoins && cell->HasCoin() && cell->CurrentState() == State::Blank && cell->coinObject)
      coins.push_back(&cell->coinObject->rect());
    SetWordBoardState(cell, State::Found, animate, delayBetweenCells * float(i));
  }
  if (!coins.empty()) AwardCoins(coins);
}

void WordBoard::ShowLetterForHint(const WordData& word, int index, bool animate, bool awardCoins) {
  std::vector<WordBoardCell*> cells = GetWordGridCells(word);
  if (index < 0 || index >= int(cells.size()) || !cells[index]) return;
  WordBoardCell* cell = cells[index];
  // Paid before the cell becomes Hint, after which ShowWord no longer counts this coin.
  if (awardCoins && cell->HasCoin() && cell->CurrentState() == State::Blank && cell->coinObject &&
      CoinController::Instance())
    AwardCoins({&cell->coinObject->rect()});
  SetWordBoardState(cell, State::Hint, animate, 0);
}

void WordBoard::AwardCoins(const std::vector<Platform::RectTransform*>& coinRects) {
  auto* gc = GameController::Instance();
  if (!gc) return;
  // The balance is read before and after the payment so the animation can run from the old total
  // to the new one; each rectangle is worth one coin.
  int before = gc->Coins();
  gc->GiveCoins(int(coinRects.size()), true);
  if (auto* coins = CoinController::Instance()) coins->AnimateCoins(before, gc->Coins(), coinRects);
}

void WordBoard::ShowFoundWords(const ActiveLevel& level) {
  if (!level.levelData || !level.levelSaveData) return;
  LevelSaveData& save = *level.levelSaveData;
  for (const WordData& word : level.levelData->Words()) {
    // A found word already shows every letter, so its hints are not looked at. Where a hinted word
    // crosses a found one, either order ends in Found.
    if (save.HasFoundWord(word.Word)) {
      ShowWord(word, false, false);
      continue;
    }
    if (const std::vector<bool>* used = save.HintIndicesFor(word.Word))
      for (size_t j = 0; j < used->size(); j++)
        if ((*used)[j]) ShowLetterForHint(word, int(j), false, false);
  }
}

void WordBoard::ShakeWord(const WordData& word) {
  // The white flash that goes with the shake still marks the word.
  if (Platform::Motion::Reduced()) return;
  StartRoutine(ShakeRoutine(GetWordGridCells(word), word.IsVerticalOnBoard));
}

// The cells are taken by value because the routine outlives the caller's temporary vector while it
// waits between steps.
Platform::Routine WordBoard::ShakeRoutine(std::vector<WordBoardCell*> cells, bool vertical) {
  constexpr float amount = 10.0f, step = 0.05f;
  constexpr int steps = 5;
  float direction = 1;
  for (int k = 0; k < steps; k++) {
    for (size_t j = 0; j < cells.size(); j++) {
      if (!cells[j]) continue;
      // Neighbouring letters move in opposite directions across the word's line, and the direction
      // flips each step: the first letter goes to 10, -10, 10, -10 and then 0. The last step must
      // be 0 to bring the cells back to rest.
      float offset = k == steps - 1 ? 0.0f : (j % 2 == 0 ? 1.0f : -1.0f) * direction * amount;
      Platform::RectTransform* rect = &cells[j]->RectT();
      if (vertical)
        UIAnimation::PositionX(rect, offset, step)->Play();
      else
        UIAnimation::PositionY(rect, offset, step)->Play();
    }
    direction = -direction;
    co_await Platform::Wait(step);
  }
}

void WordBoard::WhiteOutWord(const WordData& word) {
  auto& tweens = scene().Service<Platform::TweenService>();
  for (WordBoardCell* cell : GetWordGridCells(word)) {
    if (!cell) continue;
    if (cell->letterBackground)
      tweens.TweenColor(cell->letterBackground, {1, 1, 1, 1}, 0.25f)
          .SetLoopPingPong(1)
          .SetEase(Platform::Ease::EaseOutQuad);
    if (cell->letterText)
      tweens.TweenColor(cell->letterText, {0, 0, 0, 1}, 0.25f).SetLoopPingPong(1).SetEase(Platform::Ease::EaseOutQuad);
  }
}

// Animations are removed before the transforms are restored, since one still running could
// overwrite the reset values. The cell's own scale is left to the board, because the grid sets it
// just before calling this.
void WordBoard::ResetCellForReuse(WordBoardCell* cell) {
  auto& tweens = scene().Service<Platform::TweenService>();
  for (Platform::Graphic* g :
       {static_cast<Platform::Graphic*>(cell->letterText), static_cast<Platform::Graphic*>(cell->letterBackground)}) {
    if (!g) continue;
    UIAnimation::DestroyAllAnimations(g->gameObject());
    tweens.Cancel(g->gameObject());
  }
  UIAnimation::DestroyAllAnimations(cell->gameObject());
  tweens.Cancel(cell->gameObject());
  // An interrupted scale-in or shake would otherwise leave the reused cell shrunk or offset.
  if (cell->letterText) cell->letterText->rectTransform().SetLocalScale({1, 1, 1});
  cell->RectT().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  cell->RectT().SetAnchoredPosition({0, 0});
  cell->RectT().SetLocalRotationZ(0);
}

}  // namespace Tessary
