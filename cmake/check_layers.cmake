# The layering rule, checked on the #include lines of every source:
#   app -> feature UI -> Qt support -> core <- platform
# The core (common/ with its posix/ and windows/ backends, ports/, and watch/,
# topics/, settings/ outside their ui/) includes
# no Qt, platform, Qt support or UI header; the platform no UI or app header;
# Qt support no platform, UI or app header; a feature's ui/ no platform or app
# header and no other feature's ui/ header. app/ may include every layer.
#   cmake -DROOT=<source folder> -P check_layers.cmake
# Prints one "layering:" line per forbidden include and fails when there is one.

cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P check_layers.cmake")
endif()

set(fw_features watch topics settings)

# The layer of a source file (a path relative to ROOT), or "" for none.
function(fw_layer_of path out)
  set(layer "")
  if(path MATCHES "^(watch|topics|settings)/ui/")
    set(layer "ui:${CMAKE_MATCH_1}")
  elseif(path MATCHES "^(common|ports|watch|topics|settings)/((posix|windows)/)?[^/]+$")
    set(layer core)
  elseif(path MATCHES "^qt_support/((linux|windows)/)?[^/]+$")
    set(layer qt_support)
  elseif(path MATCHES "^platform/")
    set(layer platform)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Why an include is forbidden in a layer, or "" when it is allowed.
function(fw_forbidden layer include out)
  set(why "")
  set(ui_include FALSE)
  if(include MATCHES "^\"([a-z_]+)/ui/")
    set(ui_include TRUE)
    set(ui_feature ${CMAKE_MATCH_1})
  endif()
  if(layer STREQUAL core)
    if(include MATCHES "^<Q" OR include MATCHES "^\"(platform|qt_support|app)/" OR ui_include)
      set(why "the core may not include Qt, platform or UI headers")
    endif()
  elseif(layer STREQUAL platform)
    if(include MATCHES "^\"app/" OR ui_include)
      set(why "the platform may not include UI or app headers")
    endif()
  elseif(layer STREQUAL qt_support)
    if(include MATCHES "^\"(platform|app)/" OR ui_include)
      set(why "Qt support may not include platform, UI or app headers")
    endif()
  elseif(layer MATCHES "^ui:(.*)$")
    set(feature ${CMAKE_MATCH_1})
    if(include MATCHES "^\"(platform|app)/")
      set(why "a feature's UI may not include platform or app headers")
    elseif(ui_include AND NOT ui_feature STREQUAL feature)
      set(why "one feature's UI may not include another's")
    endif()
  endif()
  set(${out} "${why}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE fw_sources RELATIVE ${ROOT} LIST_DIRECTORIES false
  ${ROOT}/common/* ${ROOT}/ports/* ${ROOT}/watch/* ${ROOT}/topics/* ${ROOT}/settings/* ${ROOT}/qt_support/*
  ${ROOT}/platform/*)
list(FILTER fw_sources INCLUDE REGEX "\\.(h|cpp)$")
list(SORT fw_sources)

set(fw_faults 0)
foreach(path ${fw_sources})
  fw_layer_of(${path} layer)
  if(NOT layer)
    continue()
  endif()
  file(STRINGS ${ROOT}/${path} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]*[>\"]).*$" "\\1" include "${line}")
    fw_forbidden(${layer} "${include}" why)
    if(why)
      message("layering: ${path} includes ${include}: ${why}")
      math(EXPR fw_faults "${fw_faults} + 1")
    endif()
  endforeach()
endforeach()
if(fw_faults GREATER 0)
  message(FATAL_ERROR "layering: ${fw_faults} forbidden include(s); see the rule in cmake/check_layers.cmake")
endif()
