# cmake --install: the program, its content, a desktop entry and the icon at the usual hicolor
# sizes. The icon is drawn at install time by the installed program itself (its "icon" scene),
# so there is no bitmap in the tree. Works under any prefix (and DESTDIR for packagers).
include(GNUInstallDirs)

install(TARGETS kelvo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvo/content
        PATTERN tools EXCLUDE PATTERN __pycache__ EXCLUDE)

set(KELVO_DESKTOP_TEMPLATE ${CMAKE_SOURCE_DIR}/packaging/kelvo.desktop.in)
install(CODE "
  set(kelvo_prefix \"\${CMAKE_INSTALL_PREFIX}\")
  set(kelvo_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(KELVO_BIN \"\${kelvo_prefix}/${CMAKE_INSTALL_BINDIR}/kelvo\")
  configure_file(\"${KELVO_DESKTOP_TEMPLATE}\"
                 \"\${kelvo_root}/${CMAKE_INSTALL_DATADIR}/applications/kelvo.desktop\" @ONLY)
  message(STATUS \"Installing: \${kelvo_root}/${CMAKE_INSTALL_DATADIR}/applications/kelvo.desktop\")
  set(kelvo_program \"\${kelvo_root}/${CMAKE_INSTALL_BINDIR}/kelvo\")
  set(kelvo_scratch \"\${CMAKE_CURRENT_BINARY_DIR}/kelvo-icon-data\")
  foreach(size 16 24 32 48 64 128 256 512)
    set(png \"\${kelvo_root}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${size}x\${size}/apps/kelvo.png\")
    file(MAKE_DIRECTORY \"\${kelvo_root}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${size}x\${size}/apps\")
    execute_process(
      COMMAND \${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
              \"\${kelvo_program}\" --headless --scene icon --frames 1 --seed 1
              --size \${size}x\${size} --data-dir \"\${kelvo_scratch}\" --screenshot \"\${png}\"
      RESULT_VARIABLE drawn OUTPUT_QUIET ERROR_VARIABLE why)
    if(NOT drawn EQUAL 0 OR NOT EXISTS \"\${png}\")
      message(FATAL_ERROR \"the icon could not be drawn at \${size}x\${size}: \${why}\")
    endif()
    message(STATUS \"Installing: \${png}\")
  endforeach()
  file(REMOVE_RECURSE \"\${kelvo_scratch}\")
")
