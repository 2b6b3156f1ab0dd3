# Helpers shared by every folder's CMakeLists.

# Qt headers are the bulk of every translation unit; each target precompiles them once.
set(PRAXO_PCH_HEADERS <QString> <QStringList> <QVariant> <QDateTime> <QByteArray> <QHash> <QMap>
    <vector> <memory> <functional> <string>)

function(praxo_use_pch target)
  target_precompile_headers(${target} PRIVATE ${PRAXO_PCH_HEADERS})
endfunction()

# Engines (record layouts, readers, writers, the boleto engine, the database layer)
# must stay free of widgets; screens depend on them, never the reverse.
function(praxo_forbid_widgets target)
  get_target_property(_libs ${target} LINK_LIBRARIES)
  if(_libs)
    foreach(_lib IN LISTS _libs)
      if(_lib MATCHES "Widgets|PrintSupport|praxo_platform_widgets")
        message(FATAL_ERROR "${target} is an engine and must not link ${_lib}")
      endif()
    endforeach()
  endif()
endfunction()

# A component folder as a static, position-independent library linked into the
# deliverables and the tests. Hidden visibility: only the deliverables' extern "C" entry
# points leave a shared library.
#   praxo_add_component(NAME praxo_x DIRS folder [folder...] LIBS dep [dep...] [ENGINE]
#                       [EXCLUDE subfolder...])
# EXCLUDE leaves subfolders out (a folder's screens are a component of their own).
function(praxo_add_component)
  cmake_parse_arguments(ARG "ENGINE" "NAME" "DIRS;LIBS;EXCLUDE" ${ARGN})
  set(_src)
  foreach(_dir ${ARG_DIRS})
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS ${_dir}/*.cpp ${_dir}/*.h)
    foreach(_sub ${ARG_EXCLUDE})
      list(FILTER _found EXCLUDE REGEX "^${_dir}/${_sub}/")
    endforeach()
    list(APPEND _src ${_found})
  endforeach()
  add_library(${ARG_NAME} STATIC ${_src})
  set_target_properties(${ARG_NAME} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LIBS})
  praxo_use_pch(${ARG_NAME})
  if(ARG_ENGINE)
    praxo_forbid_widgets(${ARG_NAME})
  endif()
endfunction()

# A folder that sits below another must not reach up into it: no source under `folder`
# includes a header under `forbidden` (a path prefix such as collection/).
function(praxo_forbid_includes folder forbidden)
  file(GLOB_RECURSE _files ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(_file IN LISTS _files)
    file(STRINGS ${_file} _hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${forbidden}")
    if(_hits)
      file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR} ${_file})
      message(FATAL_ERROR "${_rel} includes ${forbidden}, which sits above ${folder}/")
    endif()
  endforeach()
endfunction()
