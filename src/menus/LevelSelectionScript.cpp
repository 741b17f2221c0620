/*
 * Awake sets the lock overlays once, while each enabling takes the ad rectangle down and moves the
 * focus mark to the card of GameConstants::currentLevel. A click on an open card writes that same
 * global, so coming back from the robot selection puts the focus on the card last opened. Card
 * index and level number are the same number throughout.
 */
#include "menus/LevelSelectionScript.h"

#include "menus/MenuSounds.h"
#include "platform/ui/Button.h"
#include "state/GameConstants.h"
#include "state/Progress.h"

namespace game {

void LevelSelectionScript::Awake() { unlockLevels(); }

void LevelSelectionScript::OnEnable() {
  Hidemrec();
  FocusCard(GameConstants::currentLevel);
}

// Levels 0 and 1 share the tutorial text; from 2 on the level before is named, so 5 gives "Win
// level 4".
std::string LevelSelectionScript::UnlockText(int n) {
  return n <= 1 ? "Finish the tutorial" : "Win level " + std::to_string(n - 1);
}

void LevelSelectionScript::FocusCard(int n) {
  engine::SceneObject& cards = *levelCards;
  // The sign is tested before the cast, since -1 as a size_t would be huge. An n without a card
  // leaves no button marked.
  const bool known = n >= 0 && static_cast<std::size_t>(n) < cards.childCount();
  // The focus navigator takes the marked card when the screen comes up and scrolls it into
  // view; the mark moves with each opening.
  for (std::size_t i = 0; i < cards.childCount(); ++i)
    if (auto* button = cards.child(i)->Get<engine::Button>())
      button->firstFocus = known && static_cast<int>(i) == n;
}

bool LevelSelectionScript::IsLocked(int n) { return !Progress::CanStartLevel(n); }

void LevelSelectionScript::unlockLevels() {
  engine::SceneObject& cards = *levelCards;
  for (std::size_t i = 0; i < cards.childCount(); ++i) {
    engine::SceneObject* overlay = cards.child(i)->child(0);
    if (!overlay) {
      engine::Log::Error("LevelSelectionScript: card " + std::to_string(i) +
                         " has no lock overlay");
      continue;
    }
    // Battle levels always start, so their cards never show a lock.
    overlay->SetActive(IsLocked(static_cast<int>(i)));
  }
}

void LevelSelectionScript::Hidemrec() {
  menu::WithAds([](AdManager& ads) { ads.HideMrecView(); });
}

void LevelSelectionScript::LevelCardClicked(int n) {
  levelNo = n;
  menu::Click();
  // A locked card still clicks and sets levelNo, but the globals and the screens stay as they are.
  if (IsLocked(n)) return;
  GameConstants::isWatchVideoLevel = false;
  GameConstants::currentLevel = n;
  robotSelection->SetActive(true);
  gameObject().SetActive(false);
}

void LevelSelectionScript::backButtonPressed() {
  menu::Click();
  menu::WithAds([](AdManager& ads) { ads.ShowInterstitial(); });
  engine::SceneManager::Load("Loading");
}

}  // namespace game
