# Word definitions: the index library (shared by the game and the service), the index builder,
# the definitions service, and their tests.


# The index is built from Debian's WordNet and our own definitions of the common words it lacks
# (tools/definitions-index/own-definitions.txt), with pronunciations from the speech synthesizer and
# origins from the collaborative dictionary. Without those packages (the play command does not
# install them) the game simply has no offline definitions and the service is not built.
set(WORDNET_DIR /usr/share/wordnet CACHE PATH "WordNet 3.0 database files")
set(GCIDE_DIR /usr/share/dictd CACHE PATH "Folder of gcide.index and gcide.dict.dz")
pkg_check_modules(ESPEAK IMPORTED_TARGET espeak-ng)
find_package(ZLIB)
set(DEFINITIONS_INDEX ${CMAKE_BINARY_DIR}/definitions/definitions.idx)
set(GAME_DEFINITIONS_INDEX ${CMAKE_BINARY_DIR}/resources/definitions.idx)
if(ESPEAK_FOUND AND ZLIB_FOUND AND EXISTS ${WORDNET_DIR}/data.noun)
  file(GLOB INDEX_TOOL_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/definitions-index/*.cpp)
  add_executable(quillmere-definitions-index ${INDEX_TOOL_SRC} ${CMAKE_SOURCE_DIR}/tools/Files.cpp)
  target_link_libraries(quillmere-definitions-index PRIVATE quill_definitions PkgConfig::ESPEAK ZLIB::ZLIB)
  set(OWN_DEFINITIONS ${CMAKE_SOURCE_DIR}/tools/definitions-index/own-definitions.txt)
  set(index_sources ${OWN_DEFINITIONS} ${WORDNET_DIR}/data.noun ${WORDNET_DIR}/data.verb ${WORDNET_DIR}/data.adj ${WORDNET_DIR}/data.adv)
  set(gcide_args)
  if(EXISTS ${GCIDE_DIR}/gcide.dict.dz)
    set(gcide_args --gcide ${GCIDE_DIR})
    list(APPEND index_sources ${GCIDE_DIR}/gcide.dict.dz ${GCIDE_DIR}/gcide.index)
  endif()
  add_custom_command(OUTPUT ${DEFINITIONS_INDEX} ${GAME_DEFINITIONS_INDEX}
    COMMAND quillmere-definitions-index --wordnet ${WORDNET_DIR} --own ${OWN_DEFINITIONS} ${gcide_args}
            --words ${DICTIONARY_OUT}
            --out ${DEFINITIONS_INDEX} --game-out ${GAME_DEFINITIONS_INDEX}
    DEPENDS quillmere-definitions-index ${DICTIONARY_OUT} ${index_sources}
    COMMENT "Building the definitions index")
  add_custom_target(definitions_index ALL DEPENDS ${DEFINITIONS_INDEX} ${GAME_DEFINITIONS_INDEX})
  if(TARGET quillmere)
    add_dependencies(quillmere definitions_index)
  endif()
else()
  message(STATUS "Definitions index not built (needs wordnet-base, libespeak-ng-dev and zlib): no offline definitions")
endif()

# The service (servers/definitions): everything but main() is a library the tests and benchmarks
# start servers from.
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
if(HTTPLIB_FOUND)
  set(SERVICE_DIR ${CMAKE_SOURCE_DIR}/servers/definitions)
  add_library(definitions_service STATIC ${SERVICE_DIR}/DefinitionServer.cpp ${SERVICE_DIR}/RequestCheck.cpp
    ${SERVICE_DIR}/AnswerCache.cpp)
  target_include_directories(definitions_service PUBLIC ${SERVICE_DIR})
  target_link_libraries(definitions_service PUBLIC quill_definitions PkgConfig::HTTPLIB Threads::Threads)
  add_executable(quillmere-definitions ${SERVICE_DIR}/main.cpp)
  target_link_libraries(quillmere-definitions PRIVATE definitions_service)
  target_compile_definitions(quillmere-definitions PRIVATE QUILL_DEFINITIONS_INDEX="${DEFINITIONS_INDEX}")
endif()

# Where the tests and benchmarks find the index copies and the service.
set(definitions_test_paths
  QUILL_DEFINITIONS_INDEX="${DEFINITIONS_INDEX}"
  QUILL_GAME_DEFINITIONS_INDEX="${GAME_DEFINITIONS_INDEX}"
  QUILL_DEFINITIONS_SERVICE="$<$<TARGET_EXISTS:quillmere-definitions>:$<TARGET_FILE:quillmere-definitions>>")

if(QUILL_TESTS)
  file(GLOB test_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/definitions/*.cpp)
  if(test_src AND TARGET definitions_index AND TARGET definitions_service)
    add_executable(test_definitions ${test_src})
    target_link_libraries(test_definitions PRIVATE definitions_service GTest::gtest GTest::gtest_main)
    target_include_directories(test_definitions PRIVATE tests)
    target_compile_definitions(test_definitions PRIVATE ${definitions_test_paths} QUILL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(test_definitions definitions_index quillmere-definitions)
    gtest_discover_tests(test_definitions DISCOVERY_TIMEOUT 60)
  endif()
  # The game's definitions manager is tested against the real service and a scripted one.
  foreach(suite test_services test_services_scene)
    if(TARGET ${suite} AND TARGET definitions_index AND TARGET definitions_service)
      target_link_libraries(${suite} PRIVATE definitions_service)
      target_compile_definitions(${suite} PRIVATE ${definitions_test_paths})
      add_dependencies(${suite} definitions_index quillmere-definitions)
    endif()
  endforeach()
endif()

if(QUILL_BENCHMARKS AND TARGET definitions_index AND TARGET definitions_service)
  foreach(name definitions_lookup definitions_service definitions_startup)
    if(TARGET bench_${name})
      target_link_libraries(bench_${name} PRIVATE definitions_service)
      target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
      target_compile_definitions(bench_${name} PRIVATE ${definitions_test_paths}
        QUILL_DEFINITIONS_INDEX_TOOL="$<TARGET_FILE:quillmere-definitions-index>" QUILL_WORDNET_DIR="${WORDNET_DIR}"
        QUILL_OWN_DEFINITIONS="${OWN_DEFINITIONS}"
        QUILL_GCIDE_DIR="$<$<BOOL:${gcide_args}>:${GCIDE_DIR}>")
      add_dependencies(bench_${name} definitions_index quillmere-definitions)
    endif()
  endforeach()
endif()

# The game's end-to-end tests open definitions from its shipped index.
if(TARGET test_e2e AND TARGET definitions_index)
  add_dependencies(test_e2e definitions_index)
endif()
