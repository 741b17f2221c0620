/*
 * Turns a script file into timed input. LoadScript reads and parses the file, and ScheduleScript
 * then queues one callback per action, which drives either the UI or the scripted backend when its
 * time comes.
 */
#include "app/ScriptPlayer.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/UiInteraction.h"

namespace app {

ScriptParse LoadScript(const std::string& path) {
  const engine::FileRead file = engine::ReadRegularFile(path, engine::kMaxScriptFileBytes);
  // A read failure lands in the same error field as a parse failure, so one check covers both; it
  // carries no line number.
  if (!file.ok()) {
    ScriptParse out;
    out.error = path + ": " + file.error;
    return out;
  }
  return ParseScript(file.bytes, path);
}

void ScheduleScript(const std::vector<ScriptAction>& actions) {
  engine::ScriptedInput& input = engine::Input::UseScripted();
  for (const ScriptAction& a : actions) {
    // The action is captured by copy because the callback may run after the caller's vector is
    // gone.
    input.At(a.t, [a](engine::ScriptedInput& in) {
      if (a.kind == "press") {
        engine::UiInteraction::PressButton(a.target);
      } else if (a.kind == "hold") {
        engine::UiInteraction::HoldButton(a.target);
      } else if (a.kind == "release") {
        engine::UiInteraction::ReleaseButton(a.target);
      } else if (a.kind == "slider") {
        engine::UiInteraction::SetSlider(a.target, a.value);
      } else if (a.kind == "axis") {
        in.SetAxis(a.target, a.value);
      } else if (a.kind == "key") {
        if (a.down)
          in.PressKey(KeyFromName(a.target));
        else
          in.ReleaseKey(KeyFromName(a.target));
      } else if (a.kind == "button") {
        if (a.down)
          in.PressButton(a.target);
        else
          in.ReleaseButton(a.target);
      }
    });
  }
}

}  // namespace app
