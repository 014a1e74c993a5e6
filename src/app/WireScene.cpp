// Hands the UI controller the objects the screens and the top bar made.
#include "app/ProceduralArt.h"
#include "app/SceneBuild.h"
#include "app/Theme.h"
#include "shell/PointTextUpdater.h"
#include "shell/ScreenManager.h"
#include "shell/SoundManager.h"
#include "shell/UIController.h"

namespace Quill {

Tessary::PointTextUpdater* HomePointsCounter(Platform::GameObject* holder);

void WireButtons(BuildContext& ctx) {
  SceneRefs& r = ctx.refs;
  r.screenManager->screens = r.screenComponents;
  // The sound bank is synthesised while the first frames show: the home screen's music request
  // waits for its clips instead of being reported missing.
  if (r.soundManager) r.soundManager->AwaitClips();

  Tessary::UIController* ui = r.uiController;
  ui->gamePointsText = HomePointsCounter(r.pointsDigits);
  ui->milesTraveledText = r.milesTraveledText;
  ui->citiesVisitedText = r.citiesVisitedText;
  ui->playButton = r.playButton;
  ui->playButtonText = r.playButtonText;
  ui->backgroundImage = r.backgroundImage;
  ui->mainBackgroundSprite = Art::kHomeBackground;
  ui->packItemUITemplate = r.packItemTemplate;
  ui->categoryItemUI = r.categoryItemTemplate;
  ui->levelItemUITemplate = r.levelItemTemplate;
  ui->packListContainer = r.packListContent;
  ui->levelListContainer = r.levelListContent;
  ui->coinsPerHintText = r.hintPrice;
  ui->coinsPerMultiHintText = r.multiHintPrice;
  ui->coinsPerTargetHintText = r.pickPrice;
  ui->coinsPerTargetMultiHintText = r.multiPickPrice;
  ui->hintSelectIconNormalColor = Theme::kPlay;
  ui->hintSelectIconActiveColor = Theme::kAccent;
  ui->hintSelectIcon = r.hintSelectIcon;
  ui->multHintSelectIcon = r.multiHintSelectIcon;
  ui->hintSelectOverlay = r.hintSelectOverlay;
  ui->hintSelectText = r.hintSelectText;
  ui->lockedNotice = r.lockedNotice;
  ui->topBarPackLogo = r.topBarPackLogo;
  ui->topBarCategoryText = r.topBarCategoryText;
  ui->topBarLevelText = r.topBarLevelText;
  ui->topBarSubLevelText = r.topBarSubLevelText;
  // The home screen has no top-bar group: its settings button is on the screen itself, there
  // from the first start.
  ui->packFadeContainer = r.packFadeContainer;
  ui->levelFadeContainer = r.levelFadeContainer;
  ui->gameFadeContainer = r.gameFadeContainer;
  ui->finishedBoardNextButton = r.finishedBoardNextButton;
  ui->finishedBoardNextButtonText = r.finishedBoardNextButtonText;
  ui->dailyButtonText = r.dailyButtonText;
  ui->dailyButtonIcon = r.dailyButtonIcon;
  ui->dailyButtonFace = r.dailyButtonFace;
  ui->dailyButtonOpen = {"DAILY PUZZLE", Art::kCalendar, Theme::kPlay};
  ui->dailyButtonSolved = {"SOLVED TODAY", Art::kCheck, Theme::kGood};
}

}  // namespace Quill
