// Animator controller files: a set of controllers or an error naming the file and the place.
#include <cstdlib>

#include "FuzzInput.h"
#include "platform/anim/AnimatorControllerLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::AnimatorControllerSet set =
      engine::AnimatorControllerLoader::Parse(FuzzText(data, size), "fuzz.json");
  if (!set.error.empty() && !set.controllers.empty()) std::abort();
  return 0;
}
