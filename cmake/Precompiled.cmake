# Nearly every source file parses the same standard library and glm headers before its own code;
# parsing them once per target rather than once per file takes about a quarter off a typical game
# file's compile. <string> and what pulls it in (<memory>, <random>, <ostream>) stay out: GCC 12
# forgets that code inlined from a precompiled <string> is a system header's and reports its
# known false -Warray-bounds in a dozen files. Off (-DSKYGUARD_PCH=OFF, as the tsan preset has
# it) every file has to name what it uses itself, which is how a missing include still shows.
option(SKYGUARD_PCH "Precompile the headers every source file reads" ON)

set(SKYGUARD_COMMON_HEADERS
  <algorithm> <array> <cmath> <coroutine> <functional> <optional> <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>)

# skyguard_precompile(TARGET [MORE_HEADERS...])
function(skyguard_precompile target)
  if(SKYGUARD_PCH)
    target_precompile_headers(${target} PRIVATE ${SKYGUARD_COMMON_HEADERS} ${ARGN})
  endif()
endfunction()
