# The engine and the libraries on it, for programs of their own: the static
# libraries, their headers under include/zembranox, the CMake package
# zembranox and a pkg-config file for each library, all in the component
# `development` (Debian's libzembranox-dev).
#   zembranox::engine      every model of the engine (zembranox::engine_<model> each alone)
#   zembranox::rates       the curves and spreads, on QuantLib
#   zembranox::records     rows read from text and the figures by name
#   zembranox::deal_files  a CMO deal read from its JSON, and its answers as rows
# Static libraries: the interface is C++ (structs filled by designated
# initialisers, inline functions, virtual seams) with no ABI kept from one
# release to the next, so a shared library would need a new soname nearly
# every release; a static one is linked into the user's program as the
# programs here link it, and asks for nothing at run time but QuantLib's
# library, for the curves.
set(zembranox_libraries zembranox_engine zembranox_rates zembranox_records zembranox_deal_files)
get_target_property(zembranox_engine_models zembranox_engine INTERFACE_LINK_LIBRARIES)
set(zembranox_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zembranox)

foreach(target IN LISTS zembranox_engine_models zembranox_libraries)
  string(REGEX REPLACE "^zembranox_" "" name ${target})
  if(target IN_LIST zembranox_engine_models)
    set(name engine_${name})
  endif()
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  # Their headers are C++20, and their inline arithmetic, compiled in the
  # user's program, is done operation by operation as in the libraries.
  target_compile_features(${target} INTERFACE cxx_std_20)
  target_compile_options(${target} INTERFACE $<INSTALL_INTERFACE:-ffp-contract=off>)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    # So that a shared object of the user's can hold them.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  get_target_property(source ${target} SOURCE_DIR)
  if(EXISTS ${source}/include)
    install(DIRECTORY ${source}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zembranox COMPONENT development)
  endif()
endforeach()

install(TARGETS ${zembranox_engine_models} ${zembranox_libraries} EXPORT zembranox
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zembranox)
install(EXPORT zembranox NAMESPACE zembranox:: FILE zembranoxTargets.cmake
        DESTINATION ${zembranox_package_dir} COMPONENT development)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zembranoxConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zembranoxConfig.cmake ${CMAKE_CURRENT_LIST_DIR}/FindQuantLib.cmake
              ${PROJECT_BINARY_DIR}/zembranoxConfigVersion.cmake
        DESTINATION ${zembranox_package_dir} COMPONENT development)

# pkg-config: each library's file names the libraries it stands on, and its
# own static libraries in the order a linker needs them (a model before
# those below it).
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(pc_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(pc_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
function(zembranox_pkg_config name description requires)
  set(pc_name ${name})
  set(pc_description ${description})
  set(pc_requires ${requires})
  list(TRANSFORM ARGN PREPEND -l)
  list(JOIN ARGN " " pc_libs)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/zembranox.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT development)
endfunction()
set(engine_archives)
foreach(model IN LISTS zembranox_engine_models)
  get_target_property(type ${model} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(PREPEND engine_archives ${model})
  endif()
endforeach()
zembranox_pkg_config(zembranox-engine "The engine of ZEMBRANOX: pools' flows, prices and yields, CMO deals" ""
                     ${engine_archives})
zembranox_pkg_config(zembranox-rates "Yield curves and spreads of ZEMBRANOX, on QuantLib"
                     "zembranox-engine = ${PROJECT_VERSION}, quantlib" zembranox_rates)
zembranox_pkg_config(zembranox-records "The records of ZEMBRANOX: rows read from text, figures by name"
                     "zembranox-rates = ${PROJECT_VERSION}" zembranox_records pthread)
zembranox_pkg_config(zembranox-deal-files "CMO deals of ZEMBRANOX read from their JSON"
                     "zembranox-records = ${PROJECT_VERSION}" zembranox_deal_files)
