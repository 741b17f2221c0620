/*
 * Walks the player through the lessons as a chain in which one step starts the next. Start fades
 * into the stick lesson, JoyStickTutorialEnd fades into the touch-pad lesson, and that one ends by
 * showing the fly button. The first press starts the timed flight hints, FinalPointReached shows
 * the button again, and the next press runs Completion. The flags isFlying and targetReached_
 * decide what a press means, while temp carries the fade's alpha from step to step.
 */
#include "missions/TutorialHandler.h"

#include "hud/GpUiManager.h"
#include "missions/MissionSteps.h"
#include "platform/joystick/Joystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void TutorialHandler::Awake() {
  // The strings are the lookup names, so a renamed method has to keep its string here.
  Expose("FlyButtonClicked", &TutorialHandler::FlyButtonClicked);
  Expose("JoyStickTutorialEnd", &TutorialHandler::JoyStickTutorialEnd);
  Expose("FinalPointReached", &TutorialHandler::FinalPointReached);
}

void TutorialHandler::Start() {
  if (SoundManager* s = missions::Sound()) s->SetGp(true);
  ShowTutorialControls();
  StartRoutine(FadeTransition(AfterFade::JoystickLesson));
}

void TutorialHandler::ShowTutorialControls() {
  // No objective dialog opens the tutorial, so the controls are brought up here; the stick and
  // the fly button then wait for their lessons.
  if (GpUiManager* hud = GpUiManager::instance.get()) hud->ShowControls(nullptr);
  missions::SetActive(*this, joyStickButton, false);
  missions::SetActive(*this, FlyButton, false);
}

// An index past the end of tutorialTexts blanks the field instead of reading out of range, and a
// missing field costs a warning but does not stop the lesson.
void TutorialHandler::WriteText(std::size_t index) {
  engine::Text* field = tutorialTextField.get();
  if (!field) {
    engine::Log::Warning("TutorialHandler on '" + gameObject().name() +
                         "': no tutorialTextField; instruction " + std::to_string(index) +
                         " not shown");
    return;
  }
  field->text = index < tutorialTexts.size() ? tutorialTexts[index] : std::string();
}

// Hiding writes instruction 0 as well, so a caller that wants another text must set it afterwards,
// as FinalPointReached does with 6.
void TutorialHandler::JoyStickTutorial(bool show) {
  missions::SetActive(*this, tutorialHeading, show);
  missions::SetActive(*this, joyStickButton, show);
  WriteText(0);
}

void TutorialHandler::ResetPosition() {
  engine::Transform& player = myPlayer.Require();
  const engine::Transform& start = StartPosition.Require();
  player.SetPosition(start.position());
  player.SetRotation(start.rotation());
}

void TutorialHandler::ReleaseJoystick() {
  engine::SceneObject* holder = joyStickButton.get();
  engine::Joystick* stick = holder ? holder->GetInChildren<engine::Joystick>(true) : nullptr;
  if (stick)
    stick->Release();
  else
    engine::Log::Warning("TutorialHandler on '" + gameObject().name() +
                         "': joyStickButton carries no joystick to release");
}

// Darkens the screen, moves the player, clears the screen and then starts the lesson named by
// next. Both loops test temp.a, so they end only because FadeStep moves it; a step of 0.1 every
// 0.05 seconds takes about half a second for a full change of alpha.
engine::Routine TutorialHandler::FadeTransition(AfterFade next) {
  engine::Image& image = blackImage.Require();
  const float step = missions::FadeAmount(*this, fadeAmount, fadeDelay);
  image.gameObject().SetActive(true);
  missions::FadeStep(image, temp, -image.color.a);  // alpha 0
  co_await engine::Seconds(kFadePause);
  while (temp.a <= missions::kFadeInEnd) {
    missions::FadeStep(image, temp, step);
    co_await engine::Seconds(fadeDelay);
  }
  co_await engine::Seconds(kFadePause);
  // Done between two pauses after the fade-in, so the jump back to the start is not seen.
  ResetPosition();
  co_await engine::Seconds(kFadePause);
  while (temp.a >= missions::kFadeOutEnd) {
    missions::FadeStep(image, temp, -step);
    co_await engine::Seconds(fadeDelay);
  }
  image.gameObject().SetActive(false);
  if (next == AfterFade::JoystickLesson)
    JoyStickTutorial(true);
  else
    StartRoutine(TouchPadLesson());
}

void TutorialHandler::JoyStickTutorialEnd() {
  missions::SetActive(*this, playerPoint, false);
  JoyStickTutorial(false);
  ReleaseJoystick();
  DisableJoyStick.Raise();
  StartRoutine(FadeTransition(AfterFade::TouchPadLesson));
}

engine::Routine TutorialHandler::TouchPadLesson() {
  missions::SetActive(*this, tutorialHeading, true);
  WriteText(1);
  for (const auto& hint : touchDetails) missions::SetActive(*this, hint, true);
  co_await engine::Seconds(kLessonSeconds);
  for (const auto& hint : touchDetails) missions::SetActive(*this, hint, false);
  WriteText(2);
  missions::SetActive(*this, FlyButton, true);
}

void TutorialHandler::FlyButtonClicked() {
  if (!isFlying) {
    // The button stays: the lessons from here on ask for flight, and a robot whose stamina ran
    // out on the way lands and must be able to take off again.
    isFlying = true;
    WriteText(3);
    if (!touchDetails.empty()) missions::SetActive(*this, touchDetails[0], true);
    missions::SetActive(*this, pointerToFly, true);
    StartRoutine(PointerRoutine());
    return;
  }
  // Before the flight target the button only flies (the HUD's press); the tutorial goes on.
  if (!targetReached_) return;
  // Hiding the button first keeps a further press from starting Completion a second time.
  missions::SetActive(*this, FlyButton, false);
  missions::SetActive(*this, tutorialHeading, false);
  StartRoutine(Completion());
}

// Waits twice for six seconds: text 4 and the stick come at 6 seconds, text 5 with the map and the
// target at 12.
engine::Routine TutorialHandler::PointerRoutine() {
  co_await engine::Seconds(kLessonSeconds);
  WriteText(4);
  missions::SetActive(*this, pointerToFly, false);
  missions::SetActive(*this, joyStickButton, true);
  co_await engine::Seconds(kLessonSeconds);
  WriteText(5);
  missions::SetActive(*this, mapData, true);
  missions::SetActive(*this, secondPosition, true);
}

void TutorialHandler::FinalPointReached() {
  targetReached_ = true;
  missions::SetActive(*this, mapData, false);
  missions::SetActive(*this, secondPosition, false);
  JoyStickTutorial(false);
  ReleaseJoystick();
  DisableJoyStick.Raise();
  missions::SetActive(*this, tutorialHeading, true);
  WriteText(6);
  missions::SetActive(*this, FlyButton, true);
}

// Raises the event 4 seconds after the press and switches this object off at 5, so the event goes
// out while the object is still active.
engine::Routine TutorialHandler::Completion() {
  co_await engine::Seconds(kEndDialogSeconds);
  LevelCompleteHandler.Raise();
  co_await engine::Seconds(kRemoveSeconds);
  gameObject().SetActive(false);
}

}  // namespace game
