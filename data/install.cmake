# Installing the game: "cmake --install BUILD --prefix PREFIX" puts
#   PREFIX/lib/brindlemoor     the program and the level-list merge script
#   PREFIX/share/brindlemoor   the read-only data, the default settings and level lists, the
#                              renamed levels for the merge, the licence
#   PREFIX/bin/brindlemoor     the launcher, which runs the game from the player's own folder
# and the desktop entry, icons and AppStream metainfo where desktops look for them.
set(INSTALL_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/install)
set(ICON_SIZES 32 64 128)  # the 32-pixel icon, enlarged two and four times

# PNG icons from the generated icon.bmp, made with every build of the data.
set(icon_outputs)
foreach(size ${ICON_SIZES})
  math(EXPR scale "${size} / 32")
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/brindlemoor.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:bmp2png> ${RUNTIME_DIR}/icon.bmp ${icon} ${scale}
    DEPENDS bmp2png ${RUNTIME_DIR}/icon.bmp)
  list(APPEND icon_outputs ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(desktop_icons ALL DEPENDS ${icon_outputs})
add_dependencies(desktop_icons art_data)
brindlemoor_data_target(desktop_icons)

install(TARGETS brindlemoor RUNTIME DESTINATION lib/brindlemoor)
install(PROGRAMS ${CMAKE_CURRENT_SOURCE_DIR}/levelpacks/merge_level_list.sh DESTINATION lib/brindlemoor)
install(PROGRAMS ${INSTALL_SOURCE_DIR}/launcher.sh DESTINATION bin RENAME brindlemoor)

# Read-only data from the build; the settings and level lists a new player
# starts with come from the sources, never from the build's own (played) copies.
install(FILES ${RUNTIME_DIR}/game.dat ${RUNTIME_DIR}/icon.bmp ${CMAKE_CURRENT_SOURCE_DIR}/game.cfg
              ${CMAKE_SOURCE_DIR}/COPYING ${RENAMED_LEVELS}
        DESTINATION share/brindlemoor)
install(DIRECTORY ${RUNTIME_DIR}/music ${RUNTIME_DIR}/doc DESTINATION share/brindlemoor)
file(GLOB default_level_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/levels_*.txt)
install(FILES ${default_level_lists} DESTINATION share/brindlemoor/data)
install(FILES ${INSTALL_SOURCE_DIR}/org.example.brindlemoor.metainfo.xml DESTINATION share/metainfo)

# The desktop entry names the launcher by its full path, which is known only
# when installing (--prefix), so it is written then.
# (One file per prefix, so that installs into two prefixes at once do not mix.)
install(CODE "
  set(BRINDLEMOOR_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/bin/brindlemoor\")
  string(MD5 prefix_key \"\${CMAKE_INSTALL_PREFIX}\")
  set(desktop_file \"${CMAKE_BINARY_DIR}/desktop/\${prefix_key}/brindlemoor.desktop\")
  configure_file(\"${INSTALL_SOURCE_DIR}/brindlemoor.desktop.in\" \"\${desktop_file}\" @ONLY)
  file(INSTALL \"\${desktop_file}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
")
