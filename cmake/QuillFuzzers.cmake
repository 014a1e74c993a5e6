# libFuzzer targets: one per tests/fuzz/*_fuzz.cpp, on the game library, with ASan and UBSan. Each
# replays its regression inputs (tests/fuzz/corpus/NAME/) as a test; fuzzing itself is run by hand:
#   build/fuzz/fuzz_level_file -max_total_time=60 tests/fuzz/corpus/level_file
file(GLOB fuzz_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(src ${fuzz_src})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${name})
  add_executable(fuzz_${name} ${src})
  target_link_libraries(fuzz_${name} PRIVATE quill::game)
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  if(QUILL_TESTS AND EXISTS ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    add_test(NAME Fuzz.${name} COMMAND fuzz_${name} -runs=0 ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
  endif()
endforeach()
