# The compile options of both projects, the program (CMakeLists.txt) and the
# page (web/CMakeLists.txt), so that the page's digits are the program's.
# The numbers depend on every operation being rounded on its own: no fused
# multiply-add, no value-changing optimisations, no host-specific code.
option(MORBANE_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)
if(MORBANE_WERROR)
  add_compile_options(-Werror)
endif()
# GCC 12 warns of overlapping copies inside std::string's own appends when
# it inlines a join such as `char + std::string` at -O3 (a false positive,
# mended in GCC 13): it stays a warning there, so a Release build with
# warnings as errors still builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-error=restrict)
endif()
