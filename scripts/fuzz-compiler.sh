# Sourced by the fuzz scripts after `repo` is set: picks the compiler for the fuzz targets.
# Through ccache when it exists, with paths taken relative to the checkout, so a fresh clone
# reuses the objects an earlier checkout compiled (the Qt headers make each file slow).
fuzz_cxx=clang++
if command -v ccache >/dev/null 2>&1; then
  fuzz_cxx="ccache clang++"
  export CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-time_macros,include_file_mtime,include_file_ctime}"
fi
