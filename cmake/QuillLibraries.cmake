# quill_library(NAME SHORT FOLDERS dir... [EXCLUDE regex] LINK <target_link_libraries arguments>)
# One static library from the .cpp files the folders hold (a new file needs no edit here), with
# the alias quill::SHORT. Headers are included from src/ ("platform/Log.h"); which folder may
# include which is checked by cmake/CheckLayers.cmake, against the same table as the links.
file(WRITE ${CMAKE_BINARY_DIR}/quill_empty.cpp "// keeps a library with no sources yet buildable\n")

function(quill_library name short)
  cmake_parse_arguments(LIB "" "EXCLUDE" "FOLDERS;LINK" ${ARGN})
  set(sources ${CMAKE_BINARY_DIR}/quill_empty.cpp)
  foreach(dir ${LIB_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(LIB_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${LIB_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${sources})
  add_library(quill::${short} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(LIB_LINK)
    target_link_libraries(${name} ${LIB_LINK})
  endif()
endfunction()
