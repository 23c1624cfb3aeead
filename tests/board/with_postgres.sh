#!/bin/bash
# Runs a command beside a throwaway PostgreSQL server: a fresh cluster in a
# temporary folder, listening on 127.0.0.1 only at a free port, with a role
# and a database for the board; its URL is in $KAVRIX_BOARD_DATABASE while
# the command runs, and the cluster is stopped and removed afterwards.
#   with_postgres.sh COMMAND [ARGS...]
# Exits 77 (a skipped test) when PostgreSQL's server is not installed.
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "with_postgres.sh: PostgreSQL's server is not installed (apt-get install postgresql)" >&2
  exit 77
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/kavrix-pg-XXXXXX")
# As root the cluster belongs to postgres; otherwise to whoever runs this.
as=()
if [ "$(id -u)" = 0 ]; then
  chown postgres: "$dir"
  as=(runuser -u postgres --)
fi
stop() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT
"${as[@]}" "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --no-locale --no-sync >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
for attempt in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 20000))
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue  # taken
  if "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w -t 30 start \
      -o "-p $port -c listen_addresses=127.0.0.1 -k $dir -c fsync=off -c max_connections=200" >/dev/null; then
    break
  fi
  port=""
done
[ -n "$port" ] || { echo "with_postgres.sh: the server did not start" >&2; cat "$dir/log" >&2; exit 1; }
"$bin/psql" -q -h 127.0.0.1 -p "$port" -U postgres -d postgres \
  -c "CREATE ROLE board LOGIN CREATEDB PASSWORD 'board'" -c "CREATE DATABASE board OWNER board"
export KAVRIX_BOARD_DATABASE="postgresql://board:board@127.0.0.1:$port/board"
"$@"
