#pragma once
// The window's input backend: pumps SDL's queue (or is fed by whoever pumps it), maps input
// events through SdlInputMapper, opens game controllers as they are plugged in and passes every
// other event (window, quit) on to the caller.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputBackend.h"
#include "platform/input/SdlInputMapper.h"

namespace engine {

class SdlInput : public InputBackend {
 public:
  using OtherEvent = std::function<void(const SDL_Event&)>;
  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // When set, Sample() drains SDL's queue itself and hands non-input events here; without it,
  // the window loop calls HandleEvent for each event it polls.
  void SetPumpEvents(OtherEvent other);
  void HandleEvent(const SDL_Event& e);
  void SetScreenSize(int width, int height) { mapper_.SetScreenSize(width, height); }
  SdlInputMapper& mapper() { return mapper_; }

  void Sample(InputFrame& frame) override;

 private:
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id);

  SdlInputMapper mapper_;
  bool pump_ = false;
  bool ownsSubsystem_ = false;
  OtherEvent other_;
  struct CloseGameController {
    void operator()(SDL_GameController* c) const;
  };
  std::vector<std::unique_ptr<SDL_GameController, CloseGameController>> controllers_;
};

}  // namespace engine
