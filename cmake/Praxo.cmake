# Helpers shared by every folder's CMakeLists.

# Qt headers are the bulk of every translation unit. GCC builds them once for the whole
# tree (one header of about 150 MB instead of one per target); clang, which refuses a
# header whose command-line macros differ from the target's, precompiles them per target,
# and so does a target whose macros change what the headers declare (QStringBuilder).
set(PRAXO_PCH_HEADERS <QString> <QStringList> <QVariant> <QDateTime> <QByteArray> <QHash> <QMap>
    <vector> <memory> <functional> <string>)

function(praxo_use_pch target)
  get_target_property(_defs ${target} COMPILE_DEFINITIONS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR "QT_USE_QSTRINGBUILDER" IN_LIST _defs)
    target_precompile_headers(${target} PRIVATE ${PRAXO_PCH_HEADERS})
    return()
  endif()
  if(NOT TARGET praxo_pch)
    add_library(praxo_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    target_link_libraries(praxo_pch PRIVATE Qt6::Core)
    target_precompile_headers(praxo_pch PRIVATE ${PRAXO_PCH_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM praxo_pch)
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
#                       [EXCLUDE subfolder...] [DEFINES macro...])
# EXCLUDE leaves subfolders out (a folder's screens are a component of their own).
function(praxo_add_component)
  cmake_parse_arguments(ARG "ENGINE" "NAME" "DIRS;LIBS;EXCLUDE;DEFINES" ${ARGN})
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
  if(ARG_DEFINES)
    target_compile_definitions(${ARG_NAME} PRIVATE ${ARG_DEFINES})
  endif()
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

# The instrumented tree: every object carries AddressSanitizer, UndefinedBehaviorSanitizer
# (any finding stops the run) and libFuzzer's coverage, so the suites and the fuzz targets
# share one set of libraries.
function(praxo_sanitize_everything)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PRAXO_SANITIZE needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer
                      -Xclang -fno-pch-timestamp)
  add_link_options(-fsanitize=address,undefined)
endfunction()

# Objects name their sources relative to the checkout (debug information, __FILE__), so a
# clone in another folder compiles to the same objects and the compiler cache serves it
# (scripts/build.sh sets the cache's base folder to the checkout).
function(praxo_portable_paths)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
  file(RELATIVE_PATH _build_in_source ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  if(_build_in_source MATCHES "^\\.\\.")
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  endif()
endfunction()

# A definition that holds a path of this checkout (PRAXO_SOURCE_DIR="/home/x/praxo/...",
# a target's file)
# would make every object of its target, and its precompiled header, differ from a clone's.
# Such definitions move from the target to the sources that use the macro, directly or
# through a header of their folder; the other objects stay the same in every checkout.
function(praxo_localize_path_definitions target)
  get_target_property(_defs ${target} COMPILE_DEFINITIONS)
  if(NOT _defs)
    return()
  endif()
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_source_dir ${target} SOURCE_DIR)
  set(_keep)
  foreach(_def IN LISTS _defs)
    if(NOT _def MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=.*(${PROJECT_SOURCE_DIR}|${PROJECT_BINARY_DIR}|\\$<TARGET_FILE)")
      list(APPEND _keep ${_def})
      continue()
    endif()
    set(_macro ${CMAKE_MATCH_1})
    # Headers beside the sources that use the macro pass it on to whoever includes them.
    set(_headers)
    foreach(_source IN LISTS _sources)
      get_filename_component(_dir ${_source} DIRECTORY)
      file(GLOB _local_headers ${_dir}/*.h)
      foreach(_header IN LISTS _local_headers)
        file(STRINGS ${_header} _uses REGEX "${_macro}")
        if(_uses)
          get_filename_component(_name ${_header} NAME)
          list(APPEND _headers ${_name})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES _headers)
    set(_pattern "${_macro}")
    foreach(_name IN LISTS _headers)
      string(APPEND _pattern "|#include \"([^\"]*/)?${_name}\"")
    endforeach()
    foreach(_source IN LISTS _sources)
      if(NOT _source MATCHES "\\.cpp$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE ${_source})
        set(_source ${_source_dir}/${_source})
      endif()
      file(STRINGS ${_source} _uses REGEX "${_pattern}")
      if(_uses)
        set_property(SOURCE ${_source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_DEFINITIONS ${_def})
      endif()
    endforeach()
  endforeach()
  set_property(TARGET ${target} PROPERTY COMPILE_DEFINITIONS ${_keep})
endfunction()
