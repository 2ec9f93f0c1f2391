# Fails, naming file and include, when a source file includes a header of a
# layer above its own, written in quotes or in angle brackets, or when a file
# whose library links no Widgets includes a Widgets header: Qt's, the windows'
# platform or a window file. Those are the logic files (cmake/WindowFiles.cmake)
# and every file of the layers below the windows' platform.
# Run as: cmake -DSOURCE_DIR=<tree> -DWIDGETS_DIR=<QtWidgets headers> -P CheckLayers.cmake
#
# A file's layer is its first folder; platform/ and lookup/ are split by their
# second folder. A layer always sees itself. An include is checked as the
# compiler finds it: in quotes first beside the including file, then in the
# tree's root (the one include path), with every ".." resolved; a header found
# nowhere is taken as written.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/WindowFiles.cmake)

set(base platform/db platform/message platform/text)
set(platform ${base} platform/report platform/ui platform/widgets)
set(windows ${platform} lookup/api core printing)
set(plugins ${platform} lookup/api)

set(sees_platform/db ${base})
set(sees_platform/text ${base})
set(sees_platform/message ${base})
set(sees_platform/report ${base})
set(sees_platform/ui ${platform})
set(sees_platform/widgets ${platform})
set(sees_lookup/api ${platform})
set(sees_schema ${base})
set(sees_core ${platform} lookup/api)
# printing composes pages: no windows, no message boxes.
set(sees_printing ${base} platform/report lookup/api core)
foreach(window IN ITEMS workspace masters settings cover)
  set(sees_${window} ${windows})
endforeach()
foreach(plugin IN ITEMS lookup/product lookup/customer postal)
  set(sees_${plugin} ${plugins})
endforeach()
# The program's entry, tests, benchmarks and tools may see everything.
set(sees_everything app tests bench tools)
# Layers whose libraries link no Widgets.
set(without_widgets ${base} platform/report schema lookup/api)

function(layer_of path out)
  if(path MATCHES "^(platform|lookup)/([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${WIDGETS_DIR}")
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -DWIDGETS_DIR=<QtWidgets headers> -P CheckLayers.cmake")
endif()
file(GLOB widgets_headers RELATIVE ${WIDGETS_DIR} ${WIDGETS_DIR}/Q*)
list(APPEND widgets_headers QtWidgets)

# Whether a header is one a logic file may not include.
function(needs_widgets header out)
  set(result FALSE)
  if(header MATCHES "^QtWidgets/" OR header IN_LIST widgets_headers
     OR header MATCHES "^platform/(ui|widgets)/")
    set(result TRUE)
  else()
    ovrelta_is_window_file(${header} result)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The header an include line names, as a path within the tree when it is one
# of the tree's files; `header` gets the text as written.
function(resolve_include line folder header out)
  string(REGEX REPLACE "^[^<\"]*[<\"]([^>\"]+)[>\"].*$" "\\1" written "${line}")
  set(${header} "${written}" PARENT_SCOPE)
  set(places ".")
  if(line MATCHES "include[ \t]*\"" AND folder)
    set(places "${folder}" ".")
  endif()
  foreach(place IN LISTS places)
    cmake_path(SET candidate NORMALIZE "${place}/${written}")
    if(NOT candidate MATCHES "^\\.\\./" AND EXISTS "${SOURCE_DIR}/${candidate}"
       AND NOT IS_DIRECTORY "${SOURCE_DIR}/${candidate}")
      set(${out} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  # Not in the tree: a path written from the including file's folder leads
  # from there.
  if(written MATCHES "^\\.\\.?/" AND line MATCHES "include[ \t]*\"" AND folder)
    cmake_path(SET candidate NORMALIZE "${folder}/${written}")
  else()
    cmake_path(SET candidate NORMALIZE "${written}")
  endif()
  set(${out} "${candidate}" PARENT_SCOPE)
endfunction()

# How a fault names the include: as written, and where it leads when that differs.
function(include_name written resolved out)
  if(written STREQUAL resolved)
    set(${out} "${written}" PARENT_SCOPE)
  else()
    set(${out} "${written} (${resolved})" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults 0)
foreach(file IN LISTS files)
  if(file MATCHES "^(build[^/]*|\\.[^/]*)/")
    continue()
  endif()
  layer_of(${file} layer)
  if(layer IN_LIST sees_everything)
    continue()
  endif()
  if(NOT DEFINED sees_${layer})
    message("${file}: lies in no layer")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  get_filename_component(folder ${file} DIRECTORY)
  ovrelta_is_window_file(${file} is_window)
  set(no_widgets_because "")
  if(folder IN_LIST OVRELTA_LOGIC_FOLDERS AND NOT is_window)
    set(no_widgets_because "a logic file includes no Widgets header")
  elseif(layer IN_LIST without_widgets)
    set(no_widgets_because "${layer} includes no Widgets header")
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes ENCODING UTF-8
       REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    resolve_include("${line}" "${folder}" written header)
    include_name("${written}" "${header}" named)
    if(no_widgets_because)
      needs_widgets(${header} widgets)
      if(widgets)
        message("${file}: includes ${named} (${no_widgets_because})")
        math(EXPR faults "${faults} + 1")
      endif()
    endif()
    # A header outside the tree's folders (<QString>, "sqlite3.h", "../x.h")
    # is not ours; in angle brackets neither is <QtCore/…>.
    layer_of(${header} target)
    if(NOT target OR target STREQUAL ".." OR (line MATCHES "include[ \t]*<" AND NOT DEFINED sees_${target}
                      AND NOT target IN_LIST sees_everything))
      continue()
    endif()
    if(NOT target STREQUAL layer AND NOT target IN_LIST sees_${layer})
      message("${file}: includes ${named} (${layer} may not see ${target})")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults} include(s) against the layers")
endif()
