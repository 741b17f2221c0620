#pragma once
// Input for tests and headless runs: axes, keys, buttons, mouse and touches set from code,
// either at once (seen at the next frame's sample) or scheduled at a time of the unscaled
// clock. A press and release between two samples still counts as one press. Keys go through
// the window's own key mapping, so a scripted W walks and a scripted Space jumps exactly as the
// real keys do; axes set here win over what the keys give.
#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/input/InputBackend.h"
#include "platform/input/SdlInputMapper.h"

namespace engine {

class ScriptedInput : public InputBackend {
 public:
  ScriptedInput();

  void SetAxis(const std::string& name, float value);
  void ClearAxis(const std::string& name);

  void PressKey(Key key);
  void ReleaseKey(Key key);
  void TapKey(Key key);  // down and up before the next sample
  void PressButton(const std::string& name);
  void ReleaseButton(const std::string& name);
  void TapButton(const std::string& name);

  void MoveMouse(const glm::vec2& position);
  void MouseDown(int button, const glm::vec2& position);
  void MouseUp(int button);

  void TouchDown(int fingerId, const glm::vec2& position);
  void TouchMove(int fingerId, const glm::vec2& position);
  void TouchUp(int fingerId);
  void TouchCancel(int fingerId);

  void SetScreenSize(const glm::vec2& size) { screenSize_ = size; }
  void RequestQuit() { quit_ = true; }

  // Runs action at the first sample at or after this unscaled time (seconds since the run
  // began); actions due together run in the order scheduled.
  void At(double unscaledTime, std::function<void(ScriptedInput&)> action);
  std::size_t pendingActions() const { return timed_.size(); }

  void Sample(InputFrame& frame) override;

 private:
  void Edge(ButtonSample& s, bool held);
  struct Timed {
    double time;
    std::size_t seq;
    std::function<void(ScriptedInput&)> action;
  };
  void KeyEvent(Key key, bool down);
  InputFrame state_;  // held state plus edges accumulated since the last sample
  SdlInputMapper keyboard_;
  std::map<int, glm::vec2> fingers_;
  glm::vec2 screenSize_{1280.f, 720.f};
  bool quit_ = false;
  std::deque<Timed> timed_;  // in time order, ties in the order scheduled
  std::size_t seq_ = 0;
};

}  // namespace engine
