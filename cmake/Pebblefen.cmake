# Helpers shared by every folder.
#
# pf_library(NAME DEPS ...) builds every .cpp of the calling folder into library NAME. Libraries
# are static, so the game is one executable (PEBBLEFEN_SHARED_LIBS builds them shared). Component
# types, installers and plug-ins register themselves from static initialisers that nothing names,
# so every executable takes each static library of the project whole (pf_link_whole).
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
# This folder, for the templates the functions below fill in.
set(PF_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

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
# and warnings: target NAME_headers. The checks stay out of the default build (they change nothing
# a build makes); target check_headers builds them all, as scripts/test.sh does.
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
  add_library(${name}_headers OBJECT EXCLUDE_FROM_ALL ${units})
  if(NOT TARGET check_headers)
    add_custom_target(check_headers)
  endif()
  add_dependencies(check_headers ${name}_headers)
  target_link_libraries(${name}_headers PRIVATE ${name})
  target_compile_options(${name}_headers PRIVATE ${PF_WARNINGS} -O0 -g0)
endfunction()

# The layer of the calling folder (its path below src/), or FATAL_ERROR.
function(pf_current_layer out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  pf_layer_order(layers)
  foreach(layer ${layers})
    pf_layer_folder(${layer} at)
    if(at STREQUAL folder)
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "src/${folder} is not a layer: add it to PF_LAYERS in cmake/Layers.cmake")
endfunction()

# Refuses a library of the project in DEPS whose layer is not of a tier below `layer`'s: one above
# it, a sibling of its tier, or its own.
function(pf_check_deps layer)
  pf_layer_tier(${layer} own)
  pf_layer_folder(${layer} folder)
  pf_layer_order(layers)
  foreach(other ${layers})
    pf_layer_library(${other} lib)
    if(NOT lib IN_LIST ARGN)
      continue()
    endif()
    pf_layer_tier(${other} tier)
    if(tier EQUAL own AND NOT other STREQUAL layer)
      message(FATAL_ERROR "src/${folder} may not link ${lib}: ${other} is a sibling of ${layer} in its tier of "
                          "cmake/Layers.cmake, and siblings do not use each other")
    elseif(tier GREATER_EQUAL own)
      message(FATAL_ERROR "src/${folder} may not link ${lib}: ${other} is not below ${layer} in cmake/Layers.cmake")
    endif()
  endforeach()
endfunction()

function(pf_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  pf_current_layer(layer)
  pf_layer_library(${layer} expected)
  if(NOT name STREQUAL expected)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    message(FATAL_ERROR "src/${folder} builds ${expected}, not ${name}")
  endif()
  pf_check_deps(${layer} ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY PF_LIBRARIES ${name})
  pf_sources(srcs)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  else()
    if(PEBBLEFEN_SHARED_LIBS)
      add_library(${name} SHARED ${srcs})
    else()
      add_library(${name} STATIC ${srcs})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${PF_WARNINGS})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
  pf_header_check(${name})
endfunction()

# pf_link_whole(TARGET LIBS ...): link the libraries even when no symbol of theirs is named, so
# their registrations run: shared ones stay needed, and every static library of the project in
# the link (named here or reached through DEPS) comes in whole, once. The project's libraries are
# named highest layer first, so each comes before the ones it uses and none has to be repeated
# (an archive taken whole twice would define its symbols twice).
function(pf_link_whole target)
  target_link_options(${target} PRIVATE -Wl,--no-as-needed)
  if(PEBBLEFEN_SHARED_LIBS)
    target_link_libraries(${target} PRIVATE ${ARGN})
    return()
  endif()
  get_property(project GLOBAL PROPERTY PF_LIBRARIES)
  set(closure)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending lib)
    if(lib IN_LIST closure OR NOT lib IN_LIST project)
      continue()
    endif()
    list(APPEND closure ${lib})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(deps ${lib} LINK_LIBRARIES)
    endif()
    if(deps)
      list(APPEND pending ${deps})
    endif()
  endwhile()
  # Anything else named (the tools' own libraries, which build on the project's) comes first.
  set(ordered)
  foreach(lib ${ARGN})
    if(NOT lib IN_LIST project)
      list(APPEND ordered ${lib})
    endif()
  endforeach()
  set(archives)
  list(REVERSE project)
  foreach(lib ${project})
    if(lib IN_LIST closure)
      list(APPEND ordered ${lib})
      get_target_property(type ${lib} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        list(APPEND archives ${lib})
      endif()
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${ordered})
  if(archives)
    list(JOIN archives "," archives)
    set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${archives}")
  endif()
endfunction()

# pf_game_libraries(OUT): every library of src/, in layer order (cmake/Layers.cmake, the tiers
# flattened), for executables that take them all (benchmarks, fuzz targets).
function(pf_game_libraries out)
  get_property(libs GLOBAL PROPERTY PF_LIBRARIES)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# Test sources build at -Og in the optimised build types (the build type's -g stays): their code
# is compiled once and run for seconds, so optimising it costs more than it saves. The game's
# libraries, the benchmarks, tools and fuzz targets keep the build type's flags.
set(PF_TEST_OPTIONS ${PF_WARNINGS} $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og>)
set(PF_TEST_DEFINITIONS
  PF_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
  PF_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")

# What every test source includes, parsed once: gtest, gmock and the standard headers most units
# use (nlohmann/json costs more to load in every unit than the few that use it save).
set(PF_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> <algorithm> <any> <functional> <map> <memory>
    <optional> <string> <string_view> <variant> <vector>)

# What most sources of src/ include from the standard library, parsed once per library group.
set(PF_LIB_PCH <algorithm> <any> <chrono> <functional> <map> <memory> <optional> <string> <string_view>
    <unordered_map> <variant> <vector>)

# The test and test-support targets sharing the test flags; pf_test_precompile gives them theirs.
function(pf_test_target name)
  target_compile_options(${name} PRIVATE ${PF_TEST_OPTIONS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE ${PF_TEST_DEFINITIONS})
  set_property(GLOBAL APPEND PROPERTY PF_TEST_TARGETS ${name})
endfunction()

# The libraries whose compile flags or macros reach the compile lines of TARGET (through its links
# and theirs, transitively), sorted.
function(pf_compile_usage target out)
  set(seen)
  set(found)
  get_target_property(pending ${target} LINK_LIBRARIES)
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT TARGET ${lib} OR lib IN_LIST seen)
      continue()  # a file, a linker flag or a $<LINK_ONLY:...> (no compile usage)
    endif()
    list(APPEND seen ${lib})
    get_target_property(options ${lib} INTERFACE_COMPILE_OPTIONS)
    get_target_property(definitions ${lib} INTERFACE_COMPILE_DEFINITIONS)
    if(options OR definitions)
      list(APPEND found ${lib})
    endif()
    get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
    if(deps)
      list(APPEND pending ${deps})
    endif()
  endwhile()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# pf_precompile(PREFIX HEADERS TARGETS...): gives each target a precompiled header of HEADERS (a
# ;-list). The compiler takes one only on a compile line with the same flags and macros (gcc
# refuses even an extra -D), so the targets are grouped by their own options, definitions and
# position independence and the libraries whose flags reach them (SDL2's pkg-config flags); each
# group reuses the header of one small object library made with exactly those, PREFIX0, PREFIX1...
function(pf_precompile prefix headers)
  set(keys)
  foreach(target ${ARGN})
    pf_compile_usage(${target} usage)
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
    if(NOT definitions)
      set(definitions)
    endif()
    string(JOIN "|" key "${options}" "${definitions}" "${pic}" "${usage}")
    string(MD5 key "${key}")
    list(FIND keys ${key} index)
    if(index LESS 0)
      list(LENGTH keys index)
      list(APPEND keys ${key})
      set(unit ${CMAKE_CURRENT_BINARY_DIR}/${prefix}${index}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "// Builds a precompiled header.\n" @ONLY)
      add_library(${prefix}${index} OBJECT ${unit})
      set_target_properties(${prefix}${index} PROPERTIES COMPILE_OPTIONS "${options}"
                            COMPILE_DEFINITIONS "${definitions}" POSITION_INDEPENDENT_CODE "${pic}")
      target_link_libraries(${prefix}${index} PRIVATE ${usage})
      target_precompile_headers(${prefix}${index} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${prefix}${index})
  endforeach()
endfunction()

# Every test target takes the tests' precompiled header (PEBBLEFEN_TEST_PCH, on by default); called
# once every test target exists.
function(pf_test_precompile)
  if(PEBBLEFEN_TEST_PCH)
    get_property(targets GLOBAL PROPERTY PF_TEST_TARGETS)
    pf_precompile(pf_test_pch "${PF_TEST_PCH}" ${targets})
  endif()
endfunction()

# pf_test(NAME LIBS ... [EXCLUDE FILE ...] [PATTERN GLOB] [SKIP REGEX] [PROCESSORS N]): one gtest
# executable per tests/ folder, discovered by ctest; EXCLUDE names sources of the folder built on
# their own (a support library several executables share). A folder may split off a second
# executable: PATTERN takes only the sources it matches, SKIP leaves out those its regex matches.
# PROCESSORS: each of its tests counts as N of ctest's parallel jobs (tests that start games of
# their own, which under the sanitizers take gigabytes apiece).
function(pf_test name)
  cmake_parse_arguments(A "" "PATTERN;SKIP;PROCESSORS" "LIBS;EXCLUDE" ${ARGN})
  pf_sources(srcs ${A_PATTERN})
  foreach(file ${A_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(A_SKIP)
    list(FILTER srcs EXCLUDE REGEX "${A_SKIP}")
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  pf_test_target(${name})
  pf_take_test_support(${name} test_log_capture)
  pf_link_whole(${name} ${A_LIBS} platform_base)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  # One variable per property: a list here would reach the tests as its first item only.
  set(jobs "")
  if(A_PROCESSORS)
    set(jobs PROCESSORS ${A_PROCESSORS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
                       ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy" ${jobs})
endfunction()

# pf_test_support(NAME SOURCE LIBS ...): a test source compiled once, as an object library, for
# every test and benchmark executable that takes it (pf_take_test_support). LIBS only give it
# their headers; each executable links the libraries itself.
function(pf_test_support name source)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  add_library(${name} OBJECT ${source})
  pf_test_target(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
endfunction()

# pf_take_test_support(TARGET NAME): the executable takes the support library's objects.
function(pf_take_test_support target name)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${name}>)
endfunction()

# pf_subsystem_table(TARGET): the start-up's table of every game subsystem, generated from
# cmake/Layers.cmake (pf_game_layers: the game layers whose folders build, lowest first) into
# TARGET's sources as Pebblefen::Startup::Subsystems(). Each folder's install header
# "<folder>/<Folder>Install.h" holds its descriptor `Pebblefen::<Folder>::kSubsystem`, so a new
# subsystem joins the game by its folder and its line in the layers.
function(pf_subsystem_table target)
  pf_game_layers(folders names)
  set(PF_TABLE_INCLUDES "#include \"framework/core/Subsystem.h\"\n")
  set(PF_TABLE_ENTRIES "")
  foreach(folder name IN ZIP_LISTS folders names)
    string(APPEND PF_TABLE_INCLUDES "#include \"${folder}/${name}Install.h\"\n")
    string(APPEND PF_TABLE_ENTRIES "        &Pebblefen::${name}::kSubsystem,\n")
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/SubsystemTable.cpp)
  configure_file(${PF_CMAKE_DIR}/SubsystemTable.cpp.in ${out} @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()

# pf_subsystem_libraries(OUT BELOW): the libraries of the game layers whose folders build, lowest
# first, without BELOW's own (the start-up links every one of them).
function(pf_subsystem_libraries out below)
  pf_game_layers(folders names)
  set(libs)
  foreach(folder ${folders})
    if(NOT folder STREQUAL below)
      list(APPEND libs game_${folder})
    endif()
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
