# The tests built for Windows and run under Wine: the core and the platform
# backends. Debian has no GoogleTest for mingw, so it is built from Debian's
# own sources.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB FW_TEST_SUPPORT CONFIGURE_DEPENDS support/*.cpp support/windows/*.cpp)
add_library(fw_test_support STATIC ${FW_TEST_SUPPORT})
target_link_libraries(fw_test_support PUBLIC fw_core gtest gmock)
target_include_directories(fw_test_support PUBLIC ${CMAKE_SOURCE_DIR})

# One ctest entry per program: a Wine start per test case would cost more
# than the tests.
function(fw_add_windows_test_program name)
  cmake_parse_arguments(ARG "" "" "GLOBS;LIBS;LAUNCHER" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_GLOBS})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE fw_test_support gtest_main ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${ARG_LAUNCHER} ${FW_WINE} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "WINEDEBUG=-all")
endfunction()

fw_add_windows_test_program(core_tests
  GLOBS common/*_test.cpp common/windows/*_test.cpp watch/*_test.cpp topics/*_test.cpp settings/*_test.cpp
  LIBS fw_core fw_reference)

# The HTTP client tables run against the native forum site, started beside
# Wine for the run (FW_NATIVE_SITE: forum-site of the Linux build); the site's
# request parsing and Base64 come along as the tests' oracle.
set(FW_NATIVE_SITE "" CACHE FILEPATH "forum-site built for this machine")
if(NOT EXISTS "${FW_NATIVE_SITE}")
  message(FATAL_ERROR "FW_NATIVE_SITE must name forum-site built for this machine")
endif()
add_library(fw_site_protocol STATIC ${CMAKE_SOURCE_DIR}/site/http_request.cpp
  ${CMAKE_SOURCE_DIR}/site/base64.cpp)
target_include_directories(fw_site_protocol PUBLIC ${CMAKE_SOURCE_DIR})
fw_add_windows_test_program(platform_tests
  GLOBS platform/*_test.cpp platform/windows/*_test.cpp platform/windows/test_site.cpp
        platform/polled_client.cpp
  LIBS fw_platform fw_site_protocol
  LAUNCHER ${CMAKE_CURRENT_SOURCE_DIR}/windows/with_native_site.sh ${FW_NATIVE_SITE})

if(NOT FW_BUILD_APP)
  return()
endif()

# The widget tests, offscreen, with the Qt DLLs of the build found through
# WINEPATH. Left out, and why:
# - main_window_site_test.cpp runs the forum site inside the test program
#   (cpp-httplib, built for Linux only); the same client talks to the
#   native site in platform_tests;
# - single_instance_test.cpp waits on the lock file through inotify (Linux);
#   the whole-program test below starts the Windows program twice.
find_package(Qt6 REQUIRED COMPONENTS Test)
get_target_property(FW_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(FW_QT_BIN ${FW_QT_CORE_DLL} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE FW_MINGW_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(FW_MINGW_RUNTIME ${FW_MINGW_RUNTIME} DIRECTORY)
# One value in ctest's list of variables: its ";" escaped.
set(FW_WINEPATH "${FW_QT_BIN}\\;${FW_MINGW_RUNTIME}\\;/usr/${FW_MINGW_TRIPLE}/lib")
file(GLOB FW_UI_TESTS CONFIGURE_DEPENDS qt_support/*_test.cpp app/*_test.cpp
  app/windows/*_test.cpp watch/ui/*_test.cpp topics/ui/*_test.cpp settings/ui/*_test.cpp)
list(FILTER FW_UI_TESTS EXCLUDE REGEX "app/(main_window_site|site_dialog_check|single_instance)_test\\.cpp$")
add_executable(ui_tests ${FW_UI_TESTS} ui_test_main.cpp)
target_link_libraries(ui_tests PRIVATE fw_test_support gmock fw_app fw_platform Qt6::Widgets
  Qt6::Test)
# Qt's Russian texts where the program looks for them: translations/ beside it.
add_custom_command(TARGET ui_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/qt6/translations/qtbase_ru.qm
          $<TARGET_FILE_DIR:ui_tests>/translations/qtbase_ru.qm)
add_test(NAME ui_tests COMMAND ${FW_WINE} $<TARGET_FILE:ui_tests>)
set_tests_properties(ui_tests PROPERTIES TIMEOUT 600
  ENVIRONMENT "WINEDEBUG=-all;QT_QPA_PLATFORM=offscreen;WINEPATH=${FW_WINEPATH}")

# The HTTP client tables through QtCurlClient and the Qt event loop, as the
# Windows program runs its requests, against the native site.
file(GLOB FW_QT_CLIENT_TESTS CONFIGURE_DEPENDS platform/http_client*_test.cpp
  platform/windows/test_site.cpp platform/windows/open_connections.cpp platform/qt/*.cpp)
add_executable(qt_client_tests ${FW_QT_CLIENT_TESTS} ui_test_main.cpp)
target_link_libraries(qt_client_tests PRIVATE fw_test_support fw_platform fw_site_protocol
  Qt6::Widgets iphlpapi ws2_32)
add_test(NAME qt_client_tests
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/with_native_site.sh ${FW_NATIVE_SITE}
          ${FW_WINE} $<TARGET_FILE:qt_client_tests>)
set_tests_properties(qt_client_tests PROPERTIES TIMEOUT 600
  ENVIRONMENT "WINEDEBUG=-all;QT_QPA_PLATFORM=offscreen;WINEPATH=${FW_WINEPATH}")

# The whole program from its portable zip and from its installer
# (scripts/package-windows makes them) on a virtual X desktop, each class in
# a fresh Wine prefix.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(module windows_program windows_installer)
  add_test(NAME ${module}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/x11_session.sh
            ${Python3_EXECUTABLE} -B ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_cases.py test_${module}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
  set_tests_properties(${module} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1200
    ENVIRONMENT "PYTHONPATH=${CMAKE_CURRENT_SOURCE_DIR}/windows;FW_WINDOWS_PACKAGES=${FW_PACKAGE_DIR};FW_SITE=${FW_NATIVE_SITE};FW_WINDOWS_ARCH=${CMAKE_SYSTEM_PROCESSOR};PYTHONDONTWRITEBYTECODE=1")
endforeach()
