# The Windows install around the programs, included by packaging/CMakeLists.txt:
# the README and the level and ship formats as text files that open on a
# double-click, in the CR LF line endings Windows editors expect.

# Installs `source` as `name`, its lines ended by CR LF.
function(glidrax_install_crlf_text source name)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  set(made ${CMAKE_CURRENT_BINARY_DIR}/windows/${name})
  file(WRITE ${made} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${made} DESTINATION .)
endfunction()

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/README-windows.txt.in windows/README-windows.txt @ONLY)
glidrax_install_crlf_text(${CMAKE_CURRENT_BINARY_DIR}/windows/README-windows.txt README.txt)
glidrax_install_crlf_text(${PROJECT_SOURCE_DIR}/docs/content-formats.md content-formats.txt)
