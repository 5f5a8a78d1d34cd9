# The Linux install around the game program: the glidrax command, the menu
# entry and icons, the software-centre metadata, the manual pages (the
# commands in section 6, the file formats in section 5) and the package's
# documents, the formats' reference among them. Included by packaging/CMakeLists.txt, which sets the
# game_*_dir folders.

# The command finds the program and the campaign from its own folder, so
# the paths it holds are relative ones.
file(RELATIVE_PATH launcher_to_game /${game_commands_dir} /${game_program_dir}/glidrax)
file(RELATIVE_PATH launcher_to_data /${game_commands_dir} /${game_data_dir})
file(RELATIVE_PATH launcher_to_helper /${game_commands_dir} /${game_program_dir}/glidrax-launch)
configure_file(glidrax-launcher.sh.in launcher/glidrax @ONLY)
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/launcher/glidrax DESTINATION ${game_commands_dir})

# The menu entry starts the command by its installed path: /usr/games is not
# on every PATH (root's, for one). It tells the command it was started from
# the menu, so that the game shows a file it cannot read in a message box.
cmake_path(ABSOLUTE_PATH game_commands_dir BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           NORMALIZE OUTPUT_VARIABLE game_command_path)
string(APPEND game_command_path /glidrax)
configure_file(org.veskteam.glidrax.desktop.in org.veskteam.glidrax.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/org.veskteam.glidrax.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES glidrax.metainfo.xml RENAME org.veskteam.glidrax.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 256 64 48)
  install(FILES icons/${size}x${size}/glidrax.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual pages name the folders as installed.
cmake_path(ABSOLUTE_PATH game_data_dir BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           NORMALIZE OUTPUT_VARIABLE game_data_path)
cmake_path(ABSOLUTE_PATH game_program_dir BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           NORMALIZE OUTPUT_VARIABLE game_program_path)
string(APPEND game_program_path /glidrax)
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_DATAROOTDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
           NORMALIZE OUTPUT_VARIABLE game_doc_path)
string(APPEND game_doc_path /doc/glidrax)

# Manual pages and the changelog go in gzipped, reproducibly (no name, no time).
find_program(GLIDRAX_GZIP gzip REQUIRED)
set(gzipped)
foreach(page glidrax glidrax-level)
  configure_file(${page}.6.in man/${page}.6 @ONLY)
  list(APPEND gzipped man/${page}.6)
endforeach()
# The file formats, for those who have only the package.
foreach(page glidrax-level-file glidrax-ship)
  configure_file(${page}.5.in man/${page}.5 @ONLY)
  list(APPEND gzipped man/${page}.5)
endforeach()
configure_file(changelog doc/changelog COPYONLY)
list(APPEND gzipped doc/changelog)
set(gzipped_outputs)
foreach(file ${gzipped})
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${GLIDRAX_GZIP} -9nc ${file} > ${file}.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${file}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
  list(APPEND gzipped_outputs ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz)
endforeach()
add_custom_target(glidrax_install_docs ALL DEPENDS ${gzipped_outputs})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/glidrax.6.gz
              ${CMAKE_CURRENT_BINARY_DIR}/man/glidrax-level.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/glidrax-level-file.5.gz
              ${CMAKE_CURRENT_BINARY_DIR}/man/glidrax-ship.5.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man5)
install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz
              ${PROJECT_SOURCE_DIR}/docs/content-formats.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/glidrax)
