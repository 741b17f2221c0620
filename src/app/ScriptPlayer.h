#pragma once
// --script FILE: reads a script (the format is in ScriptReader.h) from a regular file of at most
// 64 MB and plays it through the scripted input backend.
#include <string>
#include <vector>

#include "app/ScriptReader.h"

namespace app {

ScriptParse LoadScript(const std::string& path);
// Hands the actions to the scripted input backend, which runs each at its time.
void ScheduleScript(const std::vector<ScriptAction>& actions);

}  // namespace app
