/*
 * Runs the garage around currentRobot, the index of the robot on display, and totalCoins, a copy
 * of the balance that Progress keeps. Refresh redraws everything from these two, and an arrow
 * click redraws all but the balance. Buying goes from BuyClicked through YesClicked, which makes
 * the purchase, to OkButtonClicked, which closes the result. The demonstration calls those same
 * three handlers with isShowingTutorial set, which turns YesClicked away from the purchase.
 * SelectClicked and BackClicked are the two ways out.
 */
#include "menus/RobotSelectionHandler.h"

#include "menus/MenuSounds.h"
#include "platform/anim/Animation.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiStyle.h"
#include "state/GameConstants.h"
#include "state/MyPlayerPrefs.h"
#include "state/Progress.h"
#include "state/SavedValues.h"

namespace game {

// The maximum is an index, so five robots need 4. Changing kRobotCount means changing the stored
// range with it.
static_assert(saved::prev_robot.max == RobotSelectionHandler::kRobotCount - 1,
              "the stored choice covers every robot of the garage");

namespace {

// A detail list shorter than the robot count is a scene fault: it reads as empty for the
// missing robots, with a log line, instead of reading past the list.
template <class T>
T Detail(const std::vector<T>& values, int index, const char* list) {
  if (index >= 0 && static_cast<std::size_t>(index) < values.size())
    return values[static_cast<std::size_t>(index)];
  engine::Log::Error(std::string("RobotSelectionHandler: ") + list + " has no entry for robot " +
                     std::to_string(index));
  return T{};
}

void SetActiveIfSet(engine::Ref<engine::SceneObject>& object, bool active) {
  object->SetActive(active);
}

}  // namespace

const std::string* RobotSelectionHandler::OwnershipKey(int index) {
  // Slot 0 is null because robot 0 needs no key. The table must have kRobotCount entries, as the
  // check below tests against that count.
  static const std::string* keys[] = {nullptr, &MyPlayerPrefs::robot1, &MyPlayerPrefs::robot2,
                                      &MyPlayerPrefs::robot3, &MyPlayerPrefs::robot4};
  if (index < 0 || index >= kRobotCount) return nullptr;
  return keys[index];
}

bool RobotSelectionHandler::IsOwned(int index) {
  if (index == 0) return true;
  const std::string* key = OwnershipKey(index);
  // An index outside the garage has no key and so counts as not owned.
  return key && SavedValues::ReadFlag(*key);
}

// With 300 coins and a price of 500 this gives "NEED 200 MORE COINS"; with exactly 500 coins the
// line is empty, as the robot can be bought.
std::string RobotSelectionHandler::StatusText(int coins, int price, bool owned) {
  if (owned) return "OWNED";
  if (coins >= price) return "";
  return "NEED " + std::to_string(price - coins) + " MORE COINS";
}

void RobotSelectionHandler::ShowStatus() {
  engine::Text* status = statusText.get();
  if (!status) return;
  // A missing price reads as 0 here without a log line; ShowDetailsofGun already logs it through
  // Detail.
  const int price = currentRobot >= 0 && static_cast<std::size_t>(currentRobot) < costDetails.size()
                        ? costDetails[static_cast<std::size_t>(currentRobot)]
                        : 0;
  const bool owned = IsOwned(currentRobot);
  status->text = StatusText(totalCoins, price, owned);
  status->color = owned ? engine::UiStyle::kHealth : engine::UiStyle::kCoin;
}

void RobotSelectionHandler::HideAllRobots() {
  for (auto& sprite : robotSprites) sprite->SetActive(false);
}

// The copy must be renewed after each change of the balance, because ShowStatus works out the
// missing coins from it.
void RobotSelectionHandler::SetTotalCoins() {
  totalCoins = Progress::Coins();
  totalCoinsText->text = std::to_string(totalCoins);
  ShowStatus();
}

// Switches one picture on and none off, so callers run HideAllRobots first or two robots would
// show together.
void RobotSelectionHandler::ShowDetailsofGun(int i) {
  if (i >= 0 && static_cast<std::size_t>(i) < robotSprites.size())
    robotSprites[static_cast<std::size_t>(i)]->SetActive(true);
  stamina->SetFillAmount(Detail(staminaDetails, i, "staminaDetails"));
  health->SetFillAmount(Detail(healthDetails, i, "healthDetails"));
  energy->SetFillAmount(Detail(energyDetails, i, "energyDetails"));
  power->SetFillAmount(Detail(powerDetails, i, "powerDetails"));
  cost->text = std::to_string(Detail(costDetails, i, "costDetails"));
}

// Select and buy exclude each other, and the selected mark appears only on the owned robot that
// was stored last. Pass currentRobot: the status line at the end is worked out from that field,
// not from i.
void RobotSelectionHandler::SwitchButtons(int i) {
  if (engine::SceneObject* lock = lockedImage.get()) lock->SetActive(!IsOwned(i));
  if (IsOwned(i)) {
    selectButton->SetActive(true);
    const bool last = i == SavedValues::Read(saved::prev_robot);
    selectedImage->SetActive(last);
    buyButton->SetActive(false);
    engine::Log::Debug(last ? "con--1" : "con--2");
  } else {
    engine::Log::Debug("switch button");
    selectButton->SetActive(false);
    selectedImage->SetActive(false);
    buyButton->SetActive(true);
  }
  ShowStatus();
}

// Robot 0 gets only the right arrow, 1 to 3 get both, and 4 gets only the left. ArrowClicked
// relies on this for its range, as it steps without a check of its own.
void RobotSelectionHandler::ManageArrowButtons() {
  rightArrow->SetActive(false);
  leftArrow->SetActive(false);
  if (currentRobot >= 0 && currentRobot <= kRobotCount - 2) rightArrow->SetActive(true);
  if (currentRobot >= 1 && currentRobot <= kRobotCount - 1) leftArrow->SetActive(true);
}

void RobotSelectionHandler::SetInteractable(engine::Ref<engine::SceneObject>& object, bool value) {
  if (auto* button = object->Get<engine::Button>()) button->interactable = value;
}

void RobotSelectionHandler::SetButtonInteractAbles(bool v) {
  SetInteractable(selectButton, v);
  SetInteractable(backButton, v);
  SetInteractable(rightArrow, v);
  SetInteractable(leftArrow, v);
  SetInteractable(noButton, v);
}

void RobotSelectionHandler::ShowMrec() {
  menu::WithAds([](AdManager& ads) { ads.ShowMrecView(); });
}

void RobotSelectionHandler::StopAndShrink(engine::Ref<engine::SceneObject>& button) {
  if (auto* animation = button->Get<engine::Animation>()) animation->Stop();
  button->transform().SetLocalScale(glm::vec3(kDemoButtonScale));
}

void RobotSelectionHandler::PlayAnimation(engine::Ref<engine::SceneObject>& button) {
  if (auto* animation = button->Get<engine::Animation>()) animation->Play();
}

// The order matters: pictures go off before one comes on, and the balance is read before the
// status line is last written.
void RobotSelectionHandler::Refresh() {
  HideAllRobots();
  SetTotalCoins();
  ShowDetailsofGun(currentRobot);
  SwitchButtons(currentRobot);
  ManageArrowButtons();
}

void RobotSelectionHandler::OnEnable() {
  // Each opening starts at robot 0, whichever robot was selected last.
  currentRobot = 0;
  Refresh();
  ShowMrec();
  if (!SavedValues::ReadFlag(MyPlayerPrefs::RobotSelectionFirstTime)) RunDemonstration();
}

void RobotSelectionHandler::RunDemonstration() {
  // Stored before the steps run, so the next opening finds the flag and skips the demonstration.
  engine::PlayerPrefs::SetInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
  isShowingTutorial = true;
  SetButtonInteractAbles(false);
  SetActiveIfSet(selectedImage, false);
  SetActiveIfSet(selectButton, false);
  // All three steps run within this one call: the confirmation opens, YesClicked closes it and
  // shows the success dialog, and OkButtonClicked ends the tutorial and refreshes the screen. Its
  // argument true closes the not-enough-coins dialog, so the success dialog is closed separately
  // below.
  BuyClicked();
  YesClicked();
  OkButtonClicked(true);
  purchaseSuccessfulDialogue->SetActive(false);
  PlayAnimation(buyButton);
  engine::Log::Debug("buy robot");
}

void RobotSelectionHandler::ArrowClicked(bool isLeft) {
  menu::Click();
  currentRobot += isLeft ? -1 : 1;
  HideAllRobots();
  ShowDetailsofGun(currentRobot);
  SwitchButtons(currentRobot);
  ManageArrowButtons();
}

void RobotSelectionHandler::BuyClicked() {
  menu::Click();
  confirmationDialogue->SetActive(true);
  ShowMrec();
}

void RobotSelectionHandler::NoClicked() {
  menu::Click();
  menu::WithAds([](AdManager& ads) { ads.ShowRewardedVideo(); });
  confirmationDialogue->SetActive(false);
}

void RobotSelectionHandler::YesClicked() {
  menu::Click();
  confirmationDialogue->SetActive(false);
  menu::WithAds([](AdManager& ads) { ads.ShowInterstitial(); });
  // Returning here, before the price is looked up, is what keeps the demonstration from spending
  // coins or unlocking a robot.
  if (isShowingTutorial) {
    SetTotalCoins();
    SwitchButtons(currentRobot);
    purchaseSuccessfulDialogue->SetActive(true);
    ShowMrec();
    StopAndShrink(yesButton);
    PlayAnimation(okButton);
    return;
  }
  const int price = Detail(costDetails, currentRobot, "costDetails");
  engine::PreferenceWrites unlock;
  // Robot 0 has no key, so its list of writes would stay empty.
  if (const std::string* key = OwnershipKey(currentRobot)) unlock.push_back({*key, 1});
  // The debit and the robot are one store change: a crash between them cannot take the coins
  // and leave the robot locked.
  engine::SceneObject* dialog = nullptr;
  // Only a successful purchase changes the balance and the ownership, so only then are the coins
  // and buttons redrawn.
  if (Progress::Purchase(price, unlock)) {
    SetTotalCoins();
    SwitchButtons(currentRobot);
    dialog = &*purchaseSuccessfulDialogue;
  } else {
    dialog = &*notEnoughCoinsDialogue;
  }
  dialog->SetActive(true);
  ShowMrec();
}

void RobotSelectionHandler::OkButtonClicked(bool isNotEnoughCoinsDialogue) {
  menu::Click();
  (isNotEnoughCoinsDialogue ? notEnoughCoinsDialogue : purchaseSuccessfulDialogue)
      ->SetActive(false);
  // A real purchase needs nothing more, since YesClicked has already redrawn the coins and
  // buttons. The tutorial must give the buttons back and redraw what it hid.
  if (!isShowingTutorial) return;
  SetButtonInteractAbles(true);
  isShowingTutorial = false;
  StopAndShrink(okButton);
  Refresh();
}

void RobotSelectionHandler::SelectClicked() {
  menu::Click();
  if (SoundManager* sm = SoundManager::instance.get()) sm->ss->Pause();
  GameConstants::currentRobot = currentRobot;
  menu::WithAds([](AdManager& ads) { ads.ShowInterstitial(); });
  // The choice is stored as well as kept in the global, so SwitchButtons can mark this robot on a
  // later visit.
  engine::PlayerPrefs::SetInt(MyPlayerPrefs::prev_robot, currentRobot);
  GameConstants::PlayLevel = true;
  engine::SceneManager::Load("Loading");
}

void RobotSelectionHandler::BackClicked() {
  menu::Click();
  menu::WithAds([](AdManager& ads) { ads.ShowRewardedVideo(); });
  GameConstants::isWatchVideoLevel = false;
  GameConstants::PlayLevel = false;
  // The level selection hides the ad rectangle as it is enabled, so this screen leaves that to it.
  levelSelection->SetActive(true);
  gameObject().SetActive(false);
}

// Grants nothing itself; it reads the balance again and redraws the total and the status line.
void RobotSelectionHandler::getcoins() {
  menu::Click();
  SetTotalCoins();
}

}  // namespace game
