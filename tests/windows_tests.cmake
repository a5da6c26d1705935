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
