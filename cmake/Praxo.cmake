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
