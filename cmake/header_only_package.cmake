# glidrax_find_header_only(<package> <target> <folder>)
# Finds a header-only library through its CMake package and gives the
# imported <target>. A native build takes the package as it is. A cross
# build has no copy of its own in the cross sysroot, so it takes the build
# machine's package (headers serve any target) but copies the library's own
# <folder> apart and puts only that copy on the include path: the machine's
# whole /usr/include, whose C library is not the target's, never joins it.
function(glidrax_find_header_only package target folder)
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(${package} REQUIRED CONFIG)
    return()
  endif()
  find_package(${package} REQUIRED CONFIG NO_CMAKE_FIND_ROOT_PATH)
  get_target_property(host_dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set(copy_dir ${CMAKE_BINARY_DIR}/host-headers/${package})
  foreach(dir ${host_dirs})
    if(EXISTS ${dir}/${folder})
      file(COPY ${dir}/${folder} DESTINATION ${copy_dir})
      set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${copy_dir})
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${package}: no folder ${folder} under ${host_dirs}")
endfunction()
