# The compile options of both projects, the program (CMakeLists.txt) and the
# page (web/CMakeLists.txt), so that the page's digits are the program's.
# The numbers depend on every operation being rounded on its own: no fused
# multiply-add, no value-changing optimisations, no host-specific code.
option(MORBANE_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)
if(MORBANE_WERROR)
  add_compile_options(-Werror)
endif()
