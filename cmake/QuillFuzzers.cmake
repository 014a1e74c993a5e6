# Fuzz targets: one per tests/fuzz/NAME_fuzz.cpp, each a reader of outside input. With
# QUILL_FUZZERS (clang) they link libFuzzer and fuzz:
#   build-fuzz/fuzz_level_file -max_total_time=60 tests/fuzz/corpus/level_file
# Without it they link a small main that runs each saved input once. Either way every input in
# tests/fuzz/corpus/NAME/ (the seeds and each crash ever found) replays as the test Fuzz.NAME.
file(GLOB fuzz_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)

# Readers that live in the game's executables rather than its libraries are built in.
set(fuzz_extra_command_line src/app/CommandLine.cpp src/app/OnlineSettings.cpp)
set(fuzz_extra_script_line src/app/AutomationScript.cpp)
set(fuzz_extra_level_table tools/ImportCommand.cpp tools/Files.cpp tools/Options.cpp)

foreach(src ${fuzz_src})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${name})
  set(extra)
  foreach(file ${fuzz_extra_${name}})
    list(APPEND extra ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  if(QUILL_FUZZERS)
    add_executable(fuzz_${name} ${src} ${extra})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set(replay -runs=0)
  else()
    add_executable(fuzz_${name} ${src} ${extra} ${CMAKE_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
    set(replay)
  endif()
  target_link_libraries(fuzz_${name} PRIVATE quill::game)
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  if(QUILL_TESTS AND EXISTS ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    add_test(NAME Fuzz.${name} COMMAND fuzz_${name} ${replay} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
  endif()
endforeach()
