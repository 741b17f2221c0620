#pragma once
// The callback boundary: a missing scene reference (or any other failure) inside one engine
// callback is logged with component, object and callback, and the frame goes on.
#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace engine {

void ReportCallbackFailure(const Component& c, const char* callback, const std::string& what);

template <class F>
void SafeCall(Component& c, const char* callback, F&& f) {
  try {
    f();
  } catch (const MissingReference& e) {
    ReportCallbackFailure(c, callback, "missing reference '" + e.field() + "'");
  } catch (const std::exception& e) {
    ReportCallbackFailure(c, callback, e.what());
  }
}

}  // namespace engine
