#!/usr/bin/env bash
# Installs every system package the project needs to build, test and run, and the Brazilian
# locale the tests format under. Idempotent and quiet: when everything is present it
# installs nothing and touches no network.
set -euo pipefail

# Real package names only: a name that Debian merely provides (a virtual package) is never
# reported installed and would be installed again on every run.
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev
  libpq-dev postgresql-15 postgresql-client-15
  libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev libcpp-httplib-dev libqpdf-dev libxlsxwriter-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  poppler-utils zbar-tools clang libclang-rt-14-dev
  xauth xvfb locales qt6-translations-l10n
)
LOCALE=pt_BR.UTF-8

missing=()
# dpkg-query fails when a package was never known to this machine: that only means missing.
installed="$({ dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true; } | awk '/install ok installed/{print $1}')"
for p in "${PACKAGES[@]}"; do
  grep -qx "$p" <<<"$installed" || missing+=("$p")
done
locale_missing=0
locale -a 2>/dev/null | grep -qix 'pt_BR.utf8' || locale_missing=1

if [ ${#missing[@]} -eq 0 ] && [ "$locale_missing" -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  [ ${#missing[@]} -gt 0 ] && echo "setup: run as root to install: ${missing[*]}" >&2
  [ "$locale_missing" -eq 1 ] && echo "setup: run as root to generate the locale $LOCALE" >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  echo "setup: installing ${#missing[@]} package(s): ${missing[*]}"
  apt-get update -qq >/dev/null
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  # Debian starts a default cluster when the server package arrives; ours runs privately.
  if command -v pg_lsclusters >/dev/null 2>&1; then
    pg_lsclusters -h 2>/dev/null | awk '$4=="online"{print $1, $2}' | while read -r v c; do
      pg_ctlcluster "$v" "$c" stop >/dev/null 2>&1 || true
    done
  fi
fi

if ! locale -a 2>/dev/null | grep -qix 'pt_BR.utf8'; then
  echo "setup: generating the locale $LOCALE"
  if grep -q "^# *$LOCALE UTF-8" /etc/locale.gen 2>/dev/null; then
    sed -i "s/^# *$LOCALE UTF-8/$LOCALE UTF-8/" /etc/locale.gen
  elif ! grep -q "^$LOCALE UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$LOCALE UTF-8" >> /etc/locale.gen
  fi
  locale-gen >/dev/null
fi
echo "setup: done"
