# Writes the build's identity into OUT, run at every build (cmake -P): the source commit
# ("unknown" outside git), the build type, and a hash of every source and build file with the
# compiler, so two builds outside git, or of one commit with different changes, still tell
# apart. The file is rewritten only when the identity changed.
# In: SOURCE_DIR, OUT, BUILD_TYPE, COMPILER, OPTIONS.
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                OUTPUT_VARIABLE commit RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT rc EQUAL 0 OR NOT commit MATCHES "^[0-9a-f]+$")
  set(commit "unknown")
endif()
if(BUILD_TYPE STREQUAL "")
  set(BUILD_TYPE "none")
endif()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*" "${SOURCE_DIR}/tools/*" "${SOURCE_DIR}/cmake/*")
list(APPEND files CMakeLists.txt CMakePresets.json)
list(SORT files)
set(listing "${COMPILER}\n${OPTIONS}\n${BUILD_TYPE}\n")
foreach(f IN LISTS files)
  if(EXISTS "${SOURCE_DIR}/${f}")
    file(SHA256 "${SOURCE_DIR}/${f}" h)
    string(APPEND listing "${f} ${h}\n")
  endif()
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING "${digest}" 0 16 digest)

file(WRITE "${OUT}.tmp" "// Generated at build time by cmake/BuildId.cmake.
#include \"sim/BuildId.h\"

namespace sim {

const char* BuildId::commit() { return \"${commit}\"; }
const char* BuildId::type() { return \"${BUILD_TYPE}\"; }
const char* BuildId::sources() { return \"${digest}\"; }

}  // namespace sim
")
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
