# What both mingw-w64 toolchain files share; FW_MINGW_TRIPLE names the target.
set(CMAKE_C_COMPILER ${FW_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FW_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${FW_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${FW_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No mingw runtime DLLs to ship or to find under Wine.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")

# ctest and gtest_discover_tests run the programs through Wine.
find_program(FW_WINE NAMES wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FW_WINE})
