# Cross-build for 64-bit Windows with Debian's mingw-w64 (posix threads flavour).
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

# Headers and libraries come from the cross sysroot only; programs (cmake's
# own helpers) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes (and winpthread) go into the program itself, so it
# needs no DLL beyond the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests built here run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Header-only libraries installed for the build machine serve the cross build
# as well. Only their own folders join the include path, never the machine's
# whole /usr/include, whose C library is not Windows'.
set(glidrax_host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(library fast_float)
  if(EXISTS /usr/include/${library} AND NOT EXISTS ${glidrax_host_headers}/${library})
    file(MAKE_DIRECTORY ${glidrax_host_headers})
    file(CREATE_LINK /usr/include/${library} ${glidrax_host_headers}/${library} SYMBOLIC)
  endif()
endforeach()
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${glidrax_host_headers})
