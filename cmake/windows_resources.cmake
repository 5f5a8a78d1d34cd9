# glidrax_windows_resources(<target> <description>)
# Gives a Windows program its resources, compiled by windres: the game's
# icon (packaging/windows/glidrax.ico), its version information with
# <description>, and the manifest (packaging/windows/glidrax.manifest).
# Does nothing elsewhere.
function(glidrax_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  enable_language(RC)
  set(program_name ${target})
  set(program_file ${target}.exe)
  set(program_description ${description})
  set(icon_file ${PROJECT_SOURCE_DIR}/packaging/windows/glidrax.ico)
  set(manifest_file ${PROJECT_SOURCE_DIR}/packaging/windows/glidrax.manifest)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/resources.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # windres reads no dependencies of its own: a new icon or manifest rebuilds it.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${icon_file};${manifest_file}")
endfunction()
