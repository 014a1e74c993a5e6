# Install layout: the game looks for its files relative to its own binary (src/app/GamePaths.cpp),
# bin/ beside share/quillmere/, so these folders are fixed rather than taken from GNUInstallDirs.
# Desktop integration files go to their XDG places under share/.
set(QUILL_APP_ID io.quillmere.Quillmere)

if(TARGET quillmere)
  install(TARGETS quillmere RUNTIME DESTINATION bin)
  install(FILES ${DICTIONARY_OUT} DESTINATION share/quillmere)
  # The offline definitions index sits beside the dictionary, when this build made one.
  install(FILES ${CMAKE_BINARY_DIR}/resources/definitions.idx DESTINATION share/quillmere OPTIONAL)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION share/quillmere/content
    PATTERN README.md EXCLUDE)
  # The online services' servers, when this tree has them (without their installed packages).
  if(EXISTS ${CMAKE_SOURCE_DIR}/servers)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/servers/ DESTINATION share/quillmere/servers
      PATTERN node_modules EXCLUDE)
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/${QUILL_APP_ID}.desktop DESTINATION share/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/${QUILL_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/${QUILL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
endif()
