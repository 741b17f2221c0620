#pragma once
// The tutorial level: walking with the stick, looking around with the touch pad, flying with the
// fly button and flying to a target shown on the mini-map, one instruction at a time, with two
// fades to black that put the robot back at the start. It ends with its own level-complete event,
// which the hub turns into the tutorial-end dialog.
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class TutorialHandler : public engine::Component {
 public:
  using JoyStickManager = void();
  using LevelComplete = void();
  static inline engine::Event<JoyStickManager> DisableJoyStick{"TutorialHandler",
                                                               "DisableJoyStick"};
  static inline engine::Event<LevelComplete> LevelCompleteHandler{"TutorialHandler",
                                                                  "LevelCompleteHandler"};

  static constexpr std::size_t kTextCount = 7;
  static constexpr float kFadePause = 0.5f;
  static constexpr float kLessonSeconds = 6.f;
  static constexpr float kEndDialogSeconds = 4.f;
  static constexpr float kRemoveSeconds = 1.f;

  std::vector<std::string> tutorialTexts;
  engine::Ref<engine::SceneObject> joyStickButton{"joyStickButton"};
  engine::Ref<engine::SceneObject> FlyButton{"FlyButton"};
  std::vector<engine::Ref<engine::SceneObject>> touchDetails;
  engine::Ref<engine::Text> tutorialTextField{"tutorialTextField"};
  engine::Ref<engine::SceneObject> tutorialHeading{"tutorialHeading"};
  engine::Ref<engine::Transform> StartPosition{"StartPosition"};
  engine::Ref<engine::Image> blackImage{"blackImage"};
  glm::vec4 temp{0.f, 0.f, 0.f, 0.f};
  float fadeDelay = 0.05f;
  float fadeAmount = 0.1f;
  engine::Ref<engine::Transform> myPlayer{"myPlayer"};
  engine::Ref<engine::SceneObject> pointerToFly{"pointerToFly"};
  engine::Ref<engine::SceneObject> playerPoint{"playerPoint"};
  engine::Ref<engine::SceneObject> mapData{"mapData"};
  engine::Ref<engine::SceneObject> secondPosition{"secondPosition"};
  bool isFlying = false;

  void Awake() override;
  void Start() override;

  void JoyStickTutorial(bool show);
  void ResetPosition();
  void JoyStickTutorialEnd();
  void FinalPointReached();
  void FlyButtonClicked();

 private:
  enum class AfterFade { JoystickLesson, TouchPadLesson };
  engine::Routine FadeTransition(AfterFade next);
  engine::Routine TouchPadLesson();
  engine::Routine PointerRoutine();
  engine::Routine Completion();
  void WriteText(std::size_t index);
  void ReleaseJoystick();
  // Lessons switch the controls on one at a time, so they start hidden.
  void ShowTutorialControls();

  bool targetReached_ = false;  // the flight target is reached: the next press ends the lesson
};

}  // namespace game
