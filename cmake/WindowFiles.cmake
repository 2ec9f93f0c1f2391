# Which files of core and of the window folders (workspace, masters, settings,
# cover) build or show windows. They go into the folder's window library over
# the Widgets platform; every other file of the folder is logic (stores,
# lists, calculations, conversion): it includes no Widgets header and its
# library links none. The `layers` test reads the same rule.
#
# A window (Frm…), the main window's parts (Ovrelta…), a controls file
# (…Controls) and a folder's registration of its windows (…Windows) are
# window files by their names; any other file that needs Widgets is named
# below, folder and name without extension.
set(OVRELTA_LOGIC_FOLDERS core workspace masters settings cover printing)
set(OVRELTA_WINDOW_NAMES "^Frm" "^Ovrelta" "Controls$" "Windows$")
set(OVRELTA_WINDOW_FILES
  core/Hint core/TypedCode core/WindowLinks
  workspace/Main workspace/ExecPrn
  settings/FontRow
  cover/LayoutBox)

# Sets `out` to TRUE when `path` (relative to the source tree) is a window file.
function(ovrelta_is_window_file path out)
  get_filename_component(dir "${path}" DIRECTORY)
  get_filename_component(stem "${path}" NAME_WLE)
  set(result FALSE)
  if(dir IN_LIST OVRELTA_LOGIC_FOLDERS)
    if("${dir}/${stem}" IN_LIST OVRELTA_WINDOW_FILES)
      set(result TRUE)
    endif()
    foreach(pattern IN LISTS OVRELTA_WINDOW_NAMES)
      if(stem MATCHES "${pattern}")
        set(result TRUE)
      endif()
    endforeach()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
