# The analytics collector (servers/collector): its SQLite store and funnels, its HTTP server on
# cpp-httplib, `quillmere-levels stats DB`, their tests, and the upload half of the analytics
# benchmark. Built only when SQLite (and, for the server, cpp-httplib) are installed: playing the
# game needs neither.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 QUIET)
pkg_check_modules(HTTPLIB QUIET IMPORTED_TARGET cpp-httplib)
if(NOT SQLite3_FOUND)
  message(STATUS "SQLite not found: the analytics collector and `quillmere-levels stats DB` are left out")
  return()
endif()

add_library(collector_store STATIC servers/collector/BatchParser.cpp servers/collector/SqliteEventStore.cpp
  servers/collector/Funnels.cpp)
target_include_directories(collector_store PUBLIC ${CMAKE_SOURCE_DIR}/servers/collector)
target_link_libraries(collector_store PUBLIC SQLite::SQLite3 PRIVATE nlohmann_json::nlohmann_json)
if(TARGET quillmere-levels)
  target_link_libraries(quillmere-levels PRIVATE collector_store)
  target_compile_definitions(quillmere-levels PRIVATE QUILL_WITH_FUNNELS=1)
endif()
if(NOT HTTPLIB_FOUND)
  return()
endif()

add_library(collector_server STATIC servers/collector/CollectorServer.cpp)
target_link_libraries(collector_server PUBLIC collector_store PRIVATE PkgConfig::HTTPLIB nlohmann_json::nlohmann_json
  Threads::Threads)
add_executable(quillmere-collector servers/collector/main.cpp)
target_link_libraries(quillmere-collector PRIVATE collector_server)

if(QUILL_TESTS)
  quill_test_files(collector_tests collector)
  quill_test(test_collector FILES ${collector_tests} LINK collector_server quill::platform PkgConfig::HTTPLIB)
  if(TARGET quillmere-levels)
    add_dependencies(test_collector quillmere-levels)
  endif()
endif()

if(TARGET bench_analytics)
  target_link_libraries(bench_analytics PRIVATE collector_server)
  target_compile_definitions(bench_analytics PRIVATE QUILL_WITH_COLLECTOR=1)
endif()
