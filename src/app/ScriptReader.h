#pragma once
// The --script format: scripted input for headless runs and tests. One JSON object per line, each
// with "t" (seconds of unscaled run time, so a paused game can still be scripted) and one of
//   {"press": "ButtonObject"}             a tap on a UI button by its object's name
//   {"hold": "ButtonObject"} / {"release": "ButtonObject"}
//   {"axis": "Horizontal", "value": 0.5}  an input axis, -1 to 1
//   {"key": "Escape", "down": true}       a key held (true) or let go (false)
//   {"button": "Jump", "down": true}      a named input button
//   {"slider": "MusicSlider", "value": 0.2}  0 to 1
// Blank lines and lines starting with '#' are skipped. Reading is a plain function over the text,
// so it can be fed anything.
#include <string>
#include <vector>

#include "platform/input/Key.h"

namespace app {

struct ScriptAction {
  double t = 0;
  std::string kind;  // press, hold, release, axis, key, button, slider
  std::string target;
  float value = 0.f;
  bool down = false;
};

struct ScriptParse {
  std::vector<ScriptAction> actions;
  std::string error;  // "file:line: what" for the first bad line
};

ScriptParse ParseScript(const std::string& text, const std::string& fileName);
// The key a script names ("W", "Escape"); Key::None for a name no key has.
engine::Key KeyFromName(const std::string& name);

}  // namespace app
