#!/usr/bin/env bash
# Private PostgreSQL 15 cluster for development and tests.
#
#   scripts/db.sh [--root DIR] start | stop | status
#   scripts/db.sh [--root DIR] create NAME [--demo]
#   scripts/db.sh [--root DIR] template NAME
#   scripts/db.sh [--root DIR] env
#   scripts/db.sh [--root DIR] psql NAME [psql args]
#
# DIR defaults to <repo>/.praxo/pg. The server listens on a Unix socket only, in DIR/run
# (mode 0700, owned by the server's user), so local trust authentication reaches nobody
# but that user and root. The cluster is disposable: durability settings are off.
set -euo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
SCHEMA_DIR="$REPO/database/schema"
ROOT="$REPO/.praxo/pg"

die() { echo "db: $*" >&2; exit 1; }

usage() {
  cat >&2 <<'EOF'
usage: scripts/db.sh [--root DIR] COMMAND [ARGS]
  start                 initialise (first time) and start the cluster
  stop                  stop the cluster
  status                print running/stopped, socket folder and port (exit 3 when stopped)
  create NAME [--demo]  (re)create database NAME from database/schema (plus demo data)
  template NAME         (re)create NAME without demo data and mark it a template
  env                   print 'export PGHOST=... PGPORT=... PRAXO_DB_SUPERUSER=...'
  psql NAME [ARGS]      run psql on NAME as the cluster superuser
EOF
  exit 2
}

while [ $# -gt 0 ]; do
  case "$1" in
    --root) [ $# -ge 2 ] || usage; ROOT="$2"; shift 2 ;;
    --root=*) ROOT="${1#--root=}"; shift ;;
    -h|--help) usage ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || usage
CMD="$1"; shift

[ -n "$ROOT" ] || die "--root needs a folder"
case "$ROOT" in /*) ;; *) ROOT="$PWD/$ROOT" ;; esac
ROOT="$(realpath -m -- "$ROOT")"
DATA="$ROOT/data"
RUN="$ROOT/run"
LOG="$ROOT/server.log"
PORT_FILE="$ROOT/port"

# Binaries: the Debian layout first, then whatever pg_config names.
PGBIN="${PRAXO_PG_BIN:-/usr/lib/postgresql/15/bin}"
if [ ! -x "$PGBIN/pg_ctl" ] && command -v pg_config >/dev/null 2>&1; then
  PGBIN="$(pg_config --bindir)"
fi
[ -x "$PGBIN/pg_ctl" ] || die "PostgreSQL 15 server binaries not found in $PGBIN (run scripts/setup.sh as root, or set PRAXO_PG_BIN)"

IS_ROOT=0
[ "$(id -u)" -eq 0 ] && IS_ROOT=1

# The server runs as the owner of an existing data folder; a new one belongs to
# postgres when we are root (the server refuses to run as root), else to us.
server_user() {
  if [ -d "$DATA" ]; then
    stat -c %U -- "$DATA"
  elif [ "$IS_ROOT" -eq 1 ]; then
    echo postgres
  else
    id -un
  fi
}
SUSER="$(server_user)"

if [ "$IS_ROOT" -eq 0 ] && [ "$SUSER" != "$(id -un)" ]; then
  die "$DATA belongs to $SUSER; run this as $SUSER or as root"
fi

# Run a command as the server's user, from a folder that user can enter. The lock
# descriptor stays behind: a postmaster inheriting it would hold the lock forever.
as_server() {
  if [ "$IS_ROOT" -eq 1 ]; then
    (cd "$ROOT" && runuser -u "$SUSER" -- "$@") 9>&-
  else
    (cd "$ROOT" && "$@") 9>&-
  fi
}

# The environment must not redirect our own connections elsewhere.
unset PGSERVICE PGSERVICEFILE PGDATABASE PGUSER PGPASSWORD PGREQUIRESSL PGSSLMODE PGTARGETSESSIONATTRS
export PGOPTIONS="-c client_min_messages=warning"

read_port() {
  [ -s "$PORT_FILE" ] || return 1
  local p
  p="$(tr -d '[:space:]' <"$PORT_FILE")"
  [[ "$p" =~ ^[0-9]+$ ]] || die "$PORT_FILE does not hold a port number"
  echo "$p"
}

is_running() {
  [ -f "$DATA/PG_VERSION" ] || return 1
  as_server "$PGBIN/pg_ctl" status -D "$DATA" >/dev/null 2>&1
}

# Superuser psql on database $1 through our socket; remaining args go to psql.
su_psql() {
  local db="$1"; shift
  local port
  port="$(read_port)" || die "no port recorded in $PORT_FILE; run 'scripts/db.sh start' first"
  "$PGBIN/psql" -X -h "$RUN" -p "$port" -U "$SUSER" -d "$db" -v ON_ERROR_STOP=1 -q "$@"
}

port_in_use() {
  local p="$1"
  [ -e "$RUN/.s.PGSQL.$p" ] && return 0
  [ -e "$RUN/.s.PGSQL.$p.lock" ] && return 0
  if command -v ss >/dev/null 2>&1; then
    # TCP listeners, and other clusters' Unix sockets, so ports stay distinct across clusters.
    ss -Hltn 2>/dev/null | awk '{print $4}' | grep -qE "[:.]$p\$" && return 0
    ss -Hlxn 2>/dev/null | grep -qF ".s.PGSQL.$p " && return 0
  else
    local hex
    hex="$(printf '%04X' "$p")"
    cat /proc/net/tcp /proc/net/tcp6 2>/dev/null | awk '$4=="0A"{print $2}' | grep -qi ":$hex\$" && return 0
  fi
  return 1
}

choose_port() {
  local p=5433
  while port_in_use "$p"; do
    p=$((p + 1))
    [ "$p" -le 65535 ] || die "no free port found from 5433 upward"
  done
  echo "$p"
}

# Every folder above DIR must let the server's user through.
check_reachable() {
  if [ "$IS_ROOT" -eq 1 ] && ! runuser -u "$SUSER" -- test -x "$ROOT" -a -w "$ROOT" 2>/dev/null; then
    local p="" comp comps
    IFS='/' read -r -a comps <<<"${ROOT#/}"
    for comp in "${comps[@]}"; do
      p="$p/$comp"
      if ! runuser -u "$SUSER" -- test -x "$p" 2>/dev/null; then
        die "the $SUSER user cannot reach $ROOT: folder $p is not traversable by others (chmod o+x '$p', or pass --root with a folder outside it)"
      fi
    done
    die "the $SUSER user cannot write to $ROOT"
  fi
}

sql_quote() { printf "'%s'" "${1//\'/\'\'}"; }

init_cluster() {
  # The socket path has to fit in sun_path (107 bytes plus the terminator).
  local sock="$RUN/.s.PGSQL.65535"
  [ "${#sock}" -le 107 ] || die "socket path $sock is too long for a Unix socket (${#sock} > 107 bytes); pass a shorter --root"

  if [ "$IS_ROOT" -eq 1 ]; then
    id -u "$SUSER" >/dev/null 2>&1 || die "the $SUSER OS user does not exist (install postgresql-15 via scripts/setup.sh)"
    chown "$SUSER:" -- "$ROOT"
  fi
  check_reachable

  local locale=C
  if locale -a 2>/dev/null | grep -qiE '^c\.utf-?8$'; then locale=C.UTF-8; fi

  if ! as_server "$PGBIN/initdb" -D "$DATA" --auth-local=trust --auth-host=reject \
        -E UTF8 --locale="$locale" --no-sync --no-instructions >"$ROOT/initdb.log" 2>&1; then
    tail -n 20 "$ROOT/initdb.log" >&2 || true
    die "initdb failed (full output in $ROOT/initdb.log)"
  fi

  local port
  port="$(choose_port)"
  cat >>"$DATA/postgresql.conf" <<EOF

# Private development cluster (scripts/db.sh): Unix socket only, disposable data.
listen_addresses = ''
unix_socket_directories = $(sql_quote "$RUN")
unix_socket_permissions = 0777
port = $port
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 128MB
max_connections = 200
EOF
  echo "$port" >"$PORT_FILE"
  chmod 644 "$PORT_FILE"
}

ensure_roles() {
  su_psql postgres <<'SQL'
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'praxo_user') THEN
    CREATE ROLE praxo_user NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'praxo_app') THEN
    CREATE ROLE praxo_app LOGIN;
  END IF;
END
$$;
GRANT praxo_user TO praxo_app;
SQL
  ensure_password_logins
}

# Logins that must give a password (members of praxo_senha, checked with scram before the
# trust rule): the collection-parameter lock and the homologation test typed credentials
# against them. One holds praxo_admin directly, one through a role, one not at all. Their
# password is a setting (PRAXO_DEMO_LOGIN_PASSWORD), never printed.
ensure_password_logins() {
  local hba="$DATA/pg_hba.conf" rule="local   all   +praxo_senha   scram-sha-256"
  if ! grep -qF "+praxo_senha" "$hba"; then
    as_server sh -c 'f="$1"; r="$2"; { echo "$r"; cat "$f"; } >"$f.new" && mv "$f.new" "$f"' sh "$hba" "$rule"
    as_server "$PGBIN/pg_ctl" reload -D "$DATA" -s >/dev/null
  fi
  local password="${PRAXO_DEMO_LOGIN_PASSWORD:-praxo123}"
  su_psql postgres -v senha="$password" <<'SQL'
SET praxo.senha_demo = :'senha';
DO $$
DECLARE
  papel text;
BEGIN
  FOREACH papel IN ARRAY ARRAY['praxo_senha', 'praxo_admin', 'praxo_gestor'] LOOP
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
      EXECUTE format('CREATE ROLE %I NOLOGIN', papel);
    END IF;
  END LOOP;
  FOREACH papel IN ARRAY ARRAY['praxo_adm_direto', 'praxo_adm_indireto', 'praxo_operador'] LOOP
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = papel) THEN
      EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE praxo_senha', papel,
                     current_setting('praxo.senha_demo'));
    END IF;
  END LOOP;
EXCEPTION
  WHEN duplicate_object OR unique_violation THEN NULL;
END
$$;
GRANT praxo_admin TO praxo_gestor;
GRANT praxo_admin TO praxo_adm_direto;
GRANT praxo_gestor TO praxo_adm_indireto;
-- They are users of the system too: a screen whose action a password confirms (the
-- homologation's finish) runs on a session of the user who types it.
GRANT praxo_user TO praxo_adm_direto, praxo_adm_indireto, praxo_operador;
SQL
}

# Serialises start/stop of one cluster (parallel CI jobs, several shells).
lock_root() {
  (umask 022 && mkdir -p -- "$ROOT") || die "cannot create $ROOT"
  exec 9>>"$ROOT/.lock" || die "cannot write $ROOT/.lock"
  flock -w 120 9 || die "timed out waiting for another scripts/db.sh on $ROOT"
}

cmd_start() {
  lock_root
  [ -f "$DATA/PG_VERSION" ] || init_cluster
  local port out
  port="$(read_port)" || die "no port recorded in $PORT_FILE (remove $ROOT to start afresh)"
  check_reachable
  if is_running; then
    ensure_roles
    return 0
  fi
  # The socket folder is the access control: only its owner (and root) may enter.
  as_server mkdir -p -- "$RUN"
  as_server chmod 0700 -- "$RUN"
  if ! out="$(as_server "$PGBIN/pg_ctl" start -D "$DATA" -l "$LOG" -w -t 60 -s 2>&1)"; then
    [ -z "$out" ] || echo "$out" >&2
    echo "--- tail of $LOG" >&2
    tail -n 25 "$LOG" >&2 2>/dev/null || true
    die "the server did not start"
  fi
  ensure_roles || die "the server started but the roles could not be set up"
  echo "db: started (socket $RUN, port $port)"
}

cmd_stop() {
  [ -d "$ROOT" ] || return 0
  lock_root
  is_running || return 0
  as_server "$PGBIN/pg_ctl" stop -D "$DATA" -m fast -w -t 60 -s >/dev/null 2>&1 \
    || die "the server did not stop (see $LOG)"
  echo "db: stopped"
}

cmd_status() {
  local port
  port="$(read_port 2>/dev/null)" || port="none"
  if is_running; then
    echo "running (socket $RUN, port $port)"
    return 0
  fi
  if [ -f "$DATA/PG_VERSION" ]; then
    echo "stopped (socket $RUN, port $port)"
  else
    echo "stopped (not initialised: $ROOT)"
  fi
  return 3
}

check_name() {
  [[ "$1" =~ ^[a-z_][a-z0-9_]{0,62}$ ]] || die "database name '$1' must be lower case letters, digits and _"
  case "$1" in postgres|template0|template1) die "refusing to replace the system database $1" ;; esac
}

require_running() {
  is_running || die "the cluster is not running (scripts/db.sh${ROOT_ARG} start)"
}

# Drops NAME if present (even a template, even with sessions on it) and loads the schema.
recreate() {
  local name="$1" demo="$2"
  check_name "$name"
  require_running
  [ -d "$SCHEMA_DIR" ] || die "schema folder $SCHEMA_DIR not found"

  su_psql postgres -v name="$name" <<'SQL'
SELECT format('ALTER DATABASE %I IS_TEMPLATE false', :'name')
 WHERE EXISTS (SELECT FROM pg_database WHERE datname = :'name') \gexec
SELECT format('DROP DATABASE IF EXISTS %I WITH (FORCE)', :'name') \gexec
SELECT format('CREATE DATABASE %I TEMPLATE template0 ENCODING ''UTF8''', :'name') \gexec
SQL

  local files=() f
  mapfile -t files < <(find "$SCHEMA_DIR" -maxdepth 1 -type f -name '*.sql' | LC_ALL=C sort)
  [ "${#files[@]}" -gt 0 ] || die "no .sql files in $SCHEMA_DIR"
  if [ "$demo" -eq 1 ] && [ -d "$SCHEMA_DIR/demo" ]; then
    local extra=()
    mapfile -t extra < <(find "$SCHEMA_DIR/demo" -maxdepth 1 -type f -name '*.sql' | LC_ALL=C sort)
    files+=("${extra[@]}")
  fi
  local args=()
  for f in "${files[@]}"; do args+=(-f "$f"); done
  # Query results (e.g. setval in demo files) are not wanted on the terminal; errors still are.
  PGCLIENTENCODING=UTF8 su_psql "$name" -o /dev/null "${args[@]}" \
    || die "loading the schema into $name failed"
}

# The demo's payment folders are stored relative (.praxo/...): each database of each cluster
# gets folders of its own under the cluster's root (ROOT/demo/NAME/...), made absolute here
# and created, so that praxo-host finds them from any working folder and no other database
# shares them.
demo_folders() {
  local name="$1" base="$ROOT/demo/$1"
  PGCLIENTENCODING=UTF8 su_psql "$name" -o /dev/null -v base="$base" <<'SQL'
UPDATE praxo_fin.parametro_pagamento_eletronico
   SET diretorio_arquivo_remessa = :'base' || substr(diretorio_arquivo_remessa, length('.praxo') + 1)
 WHERE diretorio_arquivo_remessa LIKE '.praxo/%';
UPDATE praxo_fin.parametro_pagamento_eletronico
   SET diretorio_arquivo_retorno = :'base' || substr(diretorio_arquivo_retorno, length('.praxo') + 1)
 WHERE diretorio_arquivo_retorno LIKE '.praxo/%';
SQL
  mkdir -p "$base/out/pagamentos" "$base/in/pagamentos"
  # Files the database of the same name sent before would stand in the way of this one's
  # payments, which take the same names: they are kept, moved into a folder of their own.
  local sent=() aside
  mapfile -t sent < <(find "$base/out/pagamentos" -maxdepth 1 -type f \( -name 'PG*.REM' -o -name 'PG*.TXT' \))
  if [ "${#sent[@]}" -gt 0 ]; then
    aside="$base/out/pagamentos/anteriores-$(date +%Y%m%d-%H%M%S)"
    mkdir -p "$aside"
    mv -n "${sent[@]}" "$aside/"
    echo "db: moved ${#sent[@]} payment file(s) of the earlier $name database to $aside"
  fi
  echo "db: supplier payment files of $name go to $base/out/pagamentos"
}

cmd_create() {
  local name="" demo=0
  while [ $# -gt 0 ]; do
    case "$1" in
      --demo) demo=1 ;;
      -*) die "create: unknown option $1" ;;
      *) [ -z "$name" ] || die "create: one database name only"; name="$1" ;;
    esac
    shift
  done
  [ -n "$name" ] || die "usage: scripts/db.sh create NAME [--demo]"
  recreate "$name" "$demo"
  if [ "$demo" -eq 1 ]; then
    demo_folders "$name"
    echo "db: created $name with demo data"
  else
    echo "db: created $name"
  fi
}

cmd_template() {
  [ $# -eq 1 ] || die "usage: scripts/db.sh template NAME"
  local name="$1"
  recreate "$name" 0
  su_psql postgres -v name="$name" <<'SQL'
SELECT format('ALTER DATABASE %I IS_TEMPLATE true', :'name') \gexec
SQL
  echo "db: template $name ready"
}

cmd_env() {
  local port
  port="$(read_port)" || die "no port recorded in $PORT_FILE; run 'scripts/db.sh${ROOT_ARG} start' first"
  printf 'export PGHOST=%q PGPORT=%s PRAXO_DB_SUPERUSER=%q\n' "$RUN" "$port" "$SUSER"
}

cmd_psql() {
  [ $# -ge 1 ] || die "usage: scripts/db.sh psql NAME [psql args]"
  local name="$1"; shift
  require_running
  local port
  port="$(read_port)" || die "no port recorded in $PORT_FILE"
  exec "$PGBIN/psql" -h "$RUN" -p "$port" -U "$SUSER" -d "$name" "$@"
}

# Repeated in hints so that a non-default root is not lost.
ROOT_ARG=""
[ "$ROOT" = "$REPO/.praxo/pg" ] || ROOT_ARG=" --root $(printf '%q' "$ROOT")"

case "$CMD" in
  start)    [ $# -eq 0 ] || usage; cmd_start ;;
  stop)     [ $# -eq 0 ] || usage; cmd_stop ;;
  status)   [ $# -eq 0 ] || usage; cmd_status ;;
  create)   cmd_create "$@" ;;
  template) cmd_template "$@" ;;
  env)      [ $# -eq 0 ] || usage; cmd_env ;;
  psql)     cmd_psql "$@" ;;
  *)        usage ;;
esac
