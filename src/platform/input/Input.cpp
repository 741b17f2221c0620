/*
 * Answers static input queries and passes set-up calls on to the engine's InputSystem, so no input
 * state is held here. Queries find the system through Read, which may give null; they then report
 * a neutral value such as false, zero or an empty list. Calls that change something go through
 * Write, which yields a reference, except ClearPointerRouter, which also uses the lookup that can
 * come back empty.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace engine {

namespace {
const InputSystem* Read() { return Engine::Get().FindSystem<InputSystem>(); }
InputSystem& Write() { return Engine::Get().System<InputSystem>(); }
}  // namespace

float Input::GetAxis(std::string_view name) {
  const auto* s = Read();
  return s ? s->Axis(name) : 0.f;
}

bool Input::GetButton(std::string_view name) {
  const auto* s = Read();
  return s && s->Button(name).held;
}
bool Input::GetButtonDown(std::string_view name) {
  const auto* s = Read();
  return s && s->Button(name).down;
}
bool Input::GetButtonUp(std::string_view name) {
  const auto* s = Read();
  return s && s->Button(name).up;
}

bool Input::GetKey(Key key) {
  const auto* s = Read();
  return s && s->Key(static_cast<int>(key)).held;
}
bool Input::GetKeyDown(Key key) {
  const auto* s = Read();
  return s && s->Key(static_cast<int>(key)).down;
}
bool Input::GetKeyUp(Key key) {
  const auto* s = Read();
  return s && s->Key(static_cast<int>(key)).up;
}

bool Input::GetMouseButton(int button) {
  const auto* s = Read();
  return s && s->MouseButton(button).held;
}
bool Input::GetMouseButtonDown(int button) {
  const auto* s = Read();
  return s && s->MouseButton(button).down;
}
bool Input::GetMouseButtonUp(int button) {
  const auto* s = Read();
  return s && s->MouseButton(button).up;
}
glm::vec2 Input::mousePosition() {
  const auto* s = Read();
  return s ? s->frame().mousePosition : glm::vec2(0.f);
}
// Comes straight from the sampled frame, with no fixed-step handling: two fixed steps in one frame
// both read the same scroll, whereas a button press is reported to just one of them.
glm::vec2 Input::mouseScrollDelta() {
  const auto* s = Read();
  return s ? s->frame().mouseScroll : glm::vec2(0.f);
}

int Input::touchCount() {
  const auto* s = Read();
  return s ? static_cast<int>(s->touches().size()) : 0;
}
Touch Input::GetTouch(int index) {
  const auto* s = Read();
  // Both bounds are checked as signed values before the cast, since -1 turned into a size_t would
  // become a huge index.
  if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) return {};
  return s->touches()[static_cast<std::size_t>(index)];
}
std::vector<Touch> Input::touches() {
  const auto* s = Read();
  return s ? s->touches() : std::vector<Touch>{};
}

glm::vec2 Input::screenSize() {
  const auto* s = Read();
  return s ? s->frame().screenSize : glm::vec2(0.f);
}
bool Input::quitRequested() {
  const auto* s = Read();
  return s && s->frame().quitRequested;
}

void Input::SetVirtualAxis(const std::string& name, float value) {
  Write().SetVirtualAxis(name, value);
}
void Input::ClearVirtualAxis(const std::string& name) { Write().ClearVirtualAxis(name); }
void Input::AddAxisDelta(const std::string& name, float delta) {
  Write().AddAxisDelta(name, delta);
}
void Input::SetVirtualButton(const std::string& name, bool held) {
  Write().SetVirtualButton(name, held);
}

void Input::SetBackend(std::unique_ptr<InputBackend> backend) {
  Write().SetBackend(std::move(backend));
}

ScriptedInput& Input::UseScripted() {
  auto scripted = std::make_unique<ScriptedInput>();
  // The reference is taken before ownership moves away. Moving the unique_ptr leaves the object
  // where it is, so the reference stays good until another backend is installed or the system is
  // destroyed.
  ScriptedInput& ref = *scripted;
  Write().SetBackend(std::move(scripted));
  return ref;
}

void Input::SetPointerRouter(PointerRouter* router) { Write().SetPointerRouter(router); }
void Input::ClearPointerRouter(PointerRouter* router) {
  // Detaches the router only if it is still the installed one. If router A was replaced by B, a
  // late ClearPointerRouter(A) leaves B in place.
  if (auto* s = Engine::Get().FindSystem<InputSystem>(); s && s->pointerRouter() == router)
    s->SetPointerRouter(nullptr);
}

}  // namespace engine
