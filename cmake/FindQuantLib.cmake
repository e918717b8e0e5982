# QuantLib as the imported target QuantLib::QuantLib, the name QuantLib's own
# CMake package gives it. Debian's libquantlib0-dev ships no CMake package,
# and its pkg-config file is in the library's package, so QuantLib is found
# by its header and its shared library, which brings what it links itself
# (OpenMP's runtime). Used by the build and by the installed zembranox
# package alike.
find_path(QuantLib_INCLUDE_DIR ql/version.hpp)
find_library(QuantLib_LIBRARY QuantLib)
mark_as_advanced(QuantLib_INCLUDE_DIR QuantLib_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(QuantLib
  REQUIRED_VARS QuantLib_LIBRARY QuantLib_INCLUDE_DIR
  REASON_FAILURE_MESSAGE "install libquantlib0-dev")

if(QuantLib_FOUND AND NOT TARGET QuantLib::QuantLib)
  add_library(QuantLib::QuantLib UNKNOWN IMPORTED)
  set_target_properties(QuantLib::QuantLib PROPERTIES
    IMPORTED_LOCATION "${QuantLib_LIBRARY}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${QuantLib_INCLUDE_DIR}")
endif()
