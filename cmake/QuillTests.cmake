# Tests mirror src/: one executable per folder, linking only the library that folder tests. A
# folder's files that include a higher layer's headers (the SDL backend, the network, the whole
# game through tests/e2e/GameFixture.h) form an executable of their own, linking that layer, so a
# new test file lands in the right one without an edit here.

# quill_test(NAME FILES file... LINK target...)
function(quill_test name)
  cmake_parse_arguments(T "" "" "FILES;LINK" ${ARGN})
  if(NOT T_FILES)
    return()
  endif()
  add_executable(${name} ${T_FILES})
  target_link_libraries(${name} PRIVATE ${T_LINK} GTest::gtest GTest::gtest_main GTest::gmock nlohmann_json::nlohmann_json)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Under the sanitizers a test's time goes to the libraries it drives, which keep their
  # optimisation; its own code builds unoptimised, the quicker compile.
  if(QUILL_SANITIZERS AND NOT QUILL_SANITIZERS STREQUAL "OFF")
    target_compile_options(${name} PRIVATE -O0)
  endif()
  # Every path a test needs is passed in; nothing is looked up relative to the test binary.
  target_compile_definitions(${name} PRIVATE
    QUILL_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    QUILL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QUILL_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
    QUILL_DICTIONARY="${QUILL_DICTIONARY}"
    QUILL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(${name} dictionary)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# The .cpp files of tests/AREA.
function(quill_test_files out area)
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Moves the files of list `from` that include a header matching `regex` (e.g. "platform/sdl/")
# into list `out`.
function(quill_take_including out from regex)
  set(taken)
  set(kept)
  foreach(f ${${from}})
    file(STRINGS ${f} hits REGEX "^#include \"${regex}")
    if(hits)
      list(APPEND taken ${f})
    else()
      list(APPEND kept ${f})
    endif()
  endforeach()
  set(${out} ${taken} PARENT_SCOPE)
  set(${from} ${kept} PARENT_SCOPE)
endfunction()

# The engine, its network library and its SDL backend.
quill_test_files(platform_tests platform)
quill_take_including(platform_sdl_tests platform_tests "platform/sdl/")
quill_take_including(platform_net_tests platform_tests "platform/net/")
quill_test(test_platform FILES ${platform_tests} LINK quill::platform quill::headless)
quill_test(test_platform_net FILES ${platform_net_tests} LINK quill::platform_net)
if(QUILL_SDL)
  # SDL itself too: the input translation tests hand it SDL events.
  quill_test(test_platform_sdl FILES ${platform_sdl_tests} LINK quill::platform_sdl PkgConfig::SDL2)
endif()

quill_test_files(support_tests support)
quill_test(test_support FILES ${support_tests} LINK quill::support)
# The HTTP tests talk to a real local server.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(test_support PRIVATE PkgConfig::HTTPLIB)

# The game folders; their tests that play the shipped scene need the app.
foreach(area game board shell services)
  quill_test_files(area_tests ${area})
  quill_take_including(scene_tests area_tests "(app|e2e)/")
  quill_test(test_${area} FILES ${area_tests} LINK quill::game)
  if(QUILL_SDL)
    quill_test(test_${area}_scene FILES ${scene_tests} LINK quill::app)
  endif()
endforeach()

if(QUILL_SDL)
  foreach(area app e2e)
    quill_test_files(area_tests ${area})
    quill_test(test_${area} FILES ${area_tests} LINK quill::app)
  endforeach()
  if(TARGET test_e2e)
    add_dependencies(test_e2e quillmere)
  endif()
  # The game binary killed while it saves.
  quill_test_files(kill_tests kill)
  quill_test(test_kill FILES ${kill_tests})
  if(TARGET test_kill)
    add_dependencies(test_kill quillmere)
  endif()
endif()

if(TARGET quillmere-levels)
  quill_test_files(tools_tests tools)
  quill_test(test_tools FILES ${tools_tests} LINK quill::support)
  if(TARGET test_tools)
    add_dependencies(test_tools quillmere-levels)
  endif()
endif()

# The play command's promise: the game configures and builds without the test libraries, and
# building the game alone builds what it needs to accept bonus words.
if(QUILL_SDL)
  add_test(NAME Build.PlayNeedsOnlyWhatPlayNeeds
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/buildsystem/play_configuration.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/play-configuration)
endif()

# Includes point downwards only, SDL stays in its backend and system headers in platform/os.
add_test(NAME Build.LayersIncludeOnlyDownwards
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/buildsystem/layer_check.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/layer-check)

# The installed game finds its own files and plays.
if(TARGET quillmere)
  add_test(NAME Install.InstalledGamePlaysHeadless
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/buildsystem/install_run.sh ${CMAKE_BINARY_DIR})
endif()

# The live game server's tests run on Node's own test runner against the real server; its npm
# packages come from scripts/deps.sh. The daily gift is played against it end to end.
find_program(NODE_PROGRAM node)
if(NODE_PROGRAM)
  file(GLOB live_server_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/servers/live/*.test.js)
  foreach(test_file ${live_server_tests})
    get_filename_component(test_name ${test_file} NAME_WE)
    add_test(NAME LiveServer.${test_name} COMMAND ${NODE_PROGRAM} --test ${test_file})
  endforeach()
  if(TARGET quillmere)
    add_test(NAME DailyGift.ANewPlayerIsInvitedClaimsAndIsNotInvitedAgain
      COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/daily_gift_live.sh ${CMAKE_SOURCE_DIR} $<TARGET_FILE:quillmere>)
  endif()
else()
  message(WARNING "node not found: the live server's tests are left out (scripts/deps.sh installs Node.js)")
endif()
