/*
 * Feeds SDL events to the mapper and keeps the connected game controllers open. Events arrive
 * through HandleEvent, called either by Sample's own polling loop or by an outside loop, and
 * Sample then has the mapper fill the frame. An outside loop must therefore deliver its events
 * before Sample for them to count in that frame.
 */
#include "platform/input/SdlInput.h"

#include "platform/core/Log.h"

namespace engine {

void SdlInput::CloseGameController::operator()(SDL_GameController* c) const {
  if (c) SDL_GameControllerClose(c);
}

SdlInput::SdlInput() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::Info(std::string("Input: no game controller support (") + SDL_GetError() + ")");
      return;
    }
    ownsSubsystem_ = true;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) OpenController(i);
}

SdlInput::~SdlInput() {
  // Controllers must be closed while the subsystem is still running; left to the member's own
  // destructor, they would close after the quit below.
  controllers_.clear();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetPumpEvents(OtherEvent other) {
  pump_ = true;
  other_ = std::move(other);
}

void SdlInput::OpenController(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Warning(std::string("Input: cannot open game controller (") + SDL_GetError() + ")");
    return;
  }
  // The instance id identifies a device for as long as it stays connected, while a device index
  // can shift when others come or go.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  for (const auto& open : controllers_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open.get())) == id) {
      SDL_GameControllerClose(c);  // SDL counts opens; keep one
      return;
    }
  Log::Info(std::string("Input: game controller '") +
            (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?") + "' connected");
  controllers_.emplace_back(c);
}

void SdlInput::CloseController(SDL_JoystickID id) {
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(it->get())) == id) {
      controllers_.erase(it);
      return;
    }
}

void SdlInput::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) OpenController(e.cdevice.which);
  // SDL uses the same field for two things: a device index when a controller is added, an instance
  // id when it is removed.
  if (e.type == SDL_CONTROLLERDEVICEREMOVED) CloseController(e.cdevice.which);
  if (!mapper_.Handle(e) && other_) other_(e);
}

void SdlInput::Sample(InputFrame& frame) {
  if (pump_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
  }
  mapper_.Sample(frame);
}

}  // namespace engine
