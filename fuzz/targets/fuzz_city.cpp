// city.json: a city layout or a message naming file and field.
#include <cstdio>
#include <cstdlib>

#include "ContentFuzz.h"
#include "scenes/CityContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::ContentError error;
  const auto city = game::ParseCity(FuzzDocument(data, size), "city.json", error);
  if (city.has_value() == !error.message.empty()) {
    std::fprintf(stderr, "city %s with message \"%s\"\n", city ? "read" : "refused",
                 error.message.c_str());
    std::abort();
  }
  return 0;
}
