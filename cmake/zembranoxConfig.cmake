# find_package(zembranox): zembranox::engine (every model of the engine, each
# also alone as zembranox::engine_<model>), zembranox::rates (the curves and
# spreads), zembranox::records (rows read from text, figures by name) and
# zembranox::deal_files (a CMO deal read from its JSON): static libraries of
# C++20. The curves need QuantLib, found by the module beside this file (its
# Debian package has no CMake package of its own); the records, threads.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
find_package(QuantLib QUIET)
list(POP_FRONT CMAKE_MODULE_PATH)
if(NOT QuantLib_FOUND)
  set(zembranox_FOUND FALSE)
  set(zembranox_NOT_FOUND_MESSAGE "zembranox::rates needs QuantLib: install libquantlib0-dev")
  return()
endif()
include(CMakeFindDependencyMacro)
find_dependency(Threads)
include(${CMAKE_CURRENT_LIST_DIR}/zembranoxTargets.cmake)
