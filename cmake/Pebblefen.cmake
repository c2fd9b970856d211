# Helpers shared by every folder.
#
# pf_library(NAME DEPS ...) builds every .cpp of the calling folder into library NAME. Libraries
# are shared, so every statically registered component type, installer and plug-in of a library
# is there once the library is loaded.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# The project's own code only: third-party headers come in as system headers and stay quiet.
set(PF_WARNINGS -Wall -Wextra -Wno-missing-field-initializers -Wshadow -Wnon-virtual-dtor -Wsuggest-override)
if(PEBBLEFEN_WERROR)
  list(APPEND PF_WARNINGS -Werror)
endif()

# The files below the calling folder matching PATTERN (default *.cpp), leaving out subfolders that
# build on their own (those with a CMakeLists.txt of their own).
function(pf_sources out)
  set(pattern ${ARGN})
  if(NOT pattern)
    set(pattern *.cpp)
  endif()
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${lists})
    get_filename_component(dir ${list} DIRECTORY)
    list(FILTER all EXCLUDE REGEX "^${dir}/")
  endforeach()
  list(FILTER all EXCLUDE REGEX "/main\\.cpp$")  # program entry points build on their own
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Each header of the calling folder compiled alone, in a generated translation unit that includes
# it twice (so it must include what it uses and guard itself), with the library's include paths
# and warnings: target NAME_headers, part of the normal build. No code is generated for it.
function(pf_header_check name)
  if(NOT PEBBLEFEN_HEADER_CHECK)
    return()
  endif()
  pf_sources(headers *.h)
  if(NOT headers)
    return()
  endif()
  set(units)
  foreach(header ${headers})
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR}/src ${header})
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/headers/${path}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${path}\"\n#include \"${path}\"\n" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  add_library(${name}_headers OBJECT ${units})
  target_link_libraries(${name}_headers PRIVATE ${name})
  target_compile_options(${name}_headers PRIVATE ${PF_WARNINGS} -O0 -g0)
endfunction()

# The layer of the calling folder (its path below src/, one of PF_LAYERS), or FATAL_ERROR.
function(pf_current_layer out)
  file(RELATIVE_PATH layer ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  list(FIND PF_LAYERS ${layer} index)
  if(index LESS 0)
    message(FATAL_ERROR "src/${layer} is not a layer: add it to PF_LAYERS in cmake/Layers.cmake")
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# Refuses a library of the project in DEPS that is not below `layer`.
function(pf_check_deps layer)
  list(FIND PF_LAYERS ${layer} own)
  foreach(dep ${ARGN})
    set(index 0)
    foreach(other ${PF_LAYERS})
      pf_layer_library(${other} lib)
      if(dep STREQUAL lib AND index GREATER_EQUAL own)
        message(FATAL_ERROR "src/${layer} may not link ${dep}: ${other} is not below ${layer} in cmake/Layers.cmake")
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
endfunction()

function(pf_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  pf_current_layer(layer)
  pf_layer_library(${layer} expected)
  if(NOT name STREQUAL expected)
    message(FATAL_ERROR "src/${layer} builds ${expected}, not ${name}")
  endif()
  pf_check_deps(${layer} ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY PF_LIBRARIES ${name})
  pf_sources(srcs)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  else()
    add_library(${name} SHARED ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${PF_WARNINGS})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
  pf_header_check(${name})
endfunction()

# pf_link_whole(TARGET LIBS ...): link the libraries even when no symbol of theirs is named, so
# their registrations run.
function(pf_link_whole target)
  target_link_options(${target} PRIVATE -Wl,--no-as-needed)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# pf_game_libraries(OUT): every library of src/, in layer order (cmake/Layers.cmake), for
# executables that take them all (benchmarks, fuzz targets).
function(pf_game_libraries out)
  get_property(libs GLOBAL PROPERTY PF_LIBRARIES)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# pf_test(NAME SOURCES_DIR LIBS ...): one gtest executable per tests/ folder, discovered by ctest.
function(pf_test name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  pf_sources(srcs)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${PF_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  pf_link_whole(${name} ${A_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    PF_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    PF_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
