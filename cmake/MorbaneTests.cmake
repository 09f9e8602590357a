# One way to register a GoogleTest program with CTest, used by every test
# folder. NO_PRETTY_VALUES keeps a parameterised case's index in its name
# instead of the printed value, whose byte dump holds addresses and so
# changed the names at every discovery (breaking --rerun-failed, the cost
# data and any test history).
#   morbane_discover_tests(<target> [OFFSCREEN] [LABELS <label>...])
# OFFSCREEN runs the program on Qt's offscreen platform.
function(morbane_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OFFSCREEN" "" "LABELS")
  set(properties)
  if(arg_OFFSCREEN)
    list(APPEND properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(arg_LABELS)
    list(APPEND properties LABELS "${arg_LABELS}")
  endif()
  if(properties)
    set(properties PROPERTIES ${properties})
  endif()
  # A cross build's programs run under an emulator: they are asked for their
  # tests when ctest runs, not after each link, so a build never waits on
  # qemu or Wine.
  set(mode)
  if(CMAKE_CROSSCOMPILING)
    set(mode DISCOVERY_MODE PRE_TEST)
  endif()
  gtest_discover_tests(${target} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 120 ${mode} ${properties})
endfunction()
