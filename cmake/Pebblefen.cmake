# Helpers shared by every folder.
#
# pf_library(NAME DEPS ...) builds every .cpp of the calling folder (and its framework/ subfolder)
# into library NAME. Libraries are shared, so every statically registered component type,
# installer and plug-in of a library is there once the library is loaded.
set(PF_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

# The .cpp files below the calling folder, leaving out subfolders that build on their own
# (those with a CMakeLists.txt of their own).
function(pf_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list ${lists})
    get_filename_component(dir ${list} DIRECTORY)
    list(FILTER all EXCLUDE REGEX "^${dir}/")
  endforeach()
  list(FILTER all EXCLUDE REGEX "/main\\.cpp$")  # program entry points build on their own
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(pf_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  pf_sources(srcs)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${PF_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# pf_link_whole(TARGET LIBS ...): link the libraries even when no symbol of theirs is named, so
# their registrations run.
function(pf_link_whole target)
  target_link_options(${target} PRIVATE -Wl,--no-as-needed)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# pf_game_libraries(OUT): every library of the program, in layer order, for executables that
# take them all (benchmarks, fuzz targets).
function(pf_game_libraries out)
  set(libs platform_base)
  foreach(lib platform_async platform_engine platform_di platform_ui platform_tween platform_content platform_automation
              platform_backend platform_story core_framework data_framework game_data ui_framework game_ui game_core
              game_accounts game_rewards game_producers game_board game_orders game_tasks game_world game_startup)
    if(TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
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
    PF_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
