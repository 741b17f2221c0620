/*
 * Gives the input classes inert definitions: queries return false, zero or empty values, and
 * setters discard their arguments, so nothing passed to a setter can be read back through a
 * getter. The exceptions are UseScripted, which hands out a real object, and the controller
 * closer, which calls SDL.
 */
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInput.h"
#include "platform/input/SdlInputMapper.h"

namespace engine {
// Every key gets the same text. The view points at a string literal, so it stays valid after the
// call.
std::string_view KeyName(Key) { return "None"; }
float Input::GetAxis(std::string_view) { return 0.f; }
bool Input::GetButton(std::string_view) { return false; }
bool Input::GetButtonDown(std::string_view) { return false; }
bool Input::GetButtonUp(std::string_view) { return false; }
bool Input::GetKey(Key) { return false; }
bool Input::GetKeyDown(Key) { return false; }
bool Input::GetKeyUp(Key) { return false; }
bool Input::GetMouseButton(int) { return false; }
bool Input::GetMouseButtonDown(int) { return false; }
bool Input::GetMouseButtonUp(int) { return false; }
glm::vec2 Input::mousePosition() { return {}; }
glm::vec2 Input::mouseScrollDelta() { return {}; }
int Input::touchCount() { return 0; }
// Whatever the index, a default Touch comes back: finger 0 at the origin in phase Began. Check
// touchCount, which is 0, before relying on it.
Touch Input::GetTouch(int) { return {}; }
std::vector<Touch> Input::touches() { return {}; }
// Both sides are 0, so a caller that divides by the size has to allow for that.
glm::vec2 Input::screenSize() { return {}; }
bool Input::quitRequested() { return false; }
void Input::SetVirtualAxis(const std::string&, float) {}
void Input::ClearVirtualAxis(const std::string&) {}
void Input::AddAxisDelta(const std::string&, float) {}
void Input::SetVirtualButton(const std::string&, bool) {}
// The backend is passed by value and nothing keeps it, so it is destroyed along with the
// parameter.
void Input::SetBackend(std::unique_ptr<InputBackend>) {}
// Created on the first call and shared by later ones, so the reference stays valid until the
// program shuts down.
ScriptedInput& Input::UseScripted() { static ScriptedInput s; return s; }
void Input::SetPointerRouter(PointerRouter*) {}
void Input::ClearPointerRouter(PointerRouter*) {}
void InputSystem::BeginFrame() {}
void InputSystem::FixedStep(float) {}
float InputSystem::Axis(std::string_view) const { return 0.f; }
ButtonSample InputSystem::Key(int) const { return {}; }
ButtonSample InputSystem::Button(std::string_view) const { return {}; }
ButtonSample InputSystem::MouseButton(int) const { return {}; }
void InputSystem::SetVirtualButton(const std::string&, bool) {}
ScriptedInput::ScriptedInput() = default;
void ScriptedInput::SetAxis(const std::string&, float) {}
void ScriptedInput::ClearAxis(const std::string&) {}
void ScriptedInput::PressKey(Key) {}
void ScriptedInput::ReleaseKey(Key) {}
void ScriptedInput::TapKey(Key) {}
void ScriptedInput::PressButton(const std::string&) {}
void ScriptedInput::ReleaseButton(const std::string&) {}
void ScriptedInput::TapButton(const std::string&) {}
void ScriptedInput::MoveMouse(const glm::vec2&) {}
void ScriptedInput::MouseDown(int, const glm::vec2&) {}
void ScriptedInput::MouseUp(int) {}
void ScriptedInput::TouchDown(int, const glm::vec2&) {}
void ScriptedInput::TouchMove(int, const glm::vec2&) {}
void ScriptedInput::TouchUp(int) {}
void ScriptedInput::TouchCancel(int) {}
// The callback is dropped and does not run.
void ScriptedInput::At(double, std::function<void(ScriptedInput&)>) {}
void ScriptedInput::Sample(InputFrame&) {}
void SdlInputMapper::SetScreenSize(int, int) {}
// False tells the caller that the event was not an input event.
bool SdlInputMapper::Handle(const SDL_Event&) { return false; }
// The frame keeps whatever the caller had in it.
void SdlInputMapper::Sample(InputFrame&) {}
Key SdlInputMapper::MapKey(SDL_Keycode) { return Key::None; }
void SdlInput::CloseGameController::operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
SdlInput::SdlInput() = default;
SdlInput::~SdlInput() = default;
void SdlInput::SetPumpEvents(OtherEvent) {}
void SdlInput::HandleEvent(const SDL_Event&) {}
void SdlInput::Sample(InputFrame&) {}
}  // namespace engine
