#!/usr/bin/env bash
# The game services server against a real PostgreSQL: a throwaway cluster in a temporary folder,
# run by an unprivileged user (the database server refuses to run as root), reached by its socket
# only. Every case of the server's tests runs on it as well as on SQLite; none may be skipped.
# Then the program itself, started on an SQLite file, answers a sign-in.
set -euo pipefail
cd "$(dirname "$0")/../.."
tests=build/release/tests/server/gv_server_tests
server=build/release/bin/grindvale-services
pg_bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
[ -x "$pg_bin/initdb" ] || { echo "services: no PostgreSQL server under /usr/lib/postgresql (scripts/install-deps installs it)"; exit 1; }

work="$(mktemp -d)"
chmod 755 "$work"
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  id gvpostgres >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin gvpostgres
  chown gvpostgres "$work"
  as_owner=(runuser -u gvpostgres --)
fi
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  "${as_owner[@]}" "$pg_bin/pg_ctl" -D "$work/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

"${as_owner[@]}" "$pg_bin/initdb" -D "$work/data" -U services -A trust --no-sync >"$work/initdb.log" 2>&1 \
  || { cat "$work/initdb.log"; exit 1; }
"${as_owner[@]}" "$pg_bin/pg_ctl" -D "$work/data" -l "$work/postgres.log" -w \
  -o "-c listen_addresses='' -k $work -c fsync=off -c max_connections=200" start >/dev/null \
  || { cat "$work/postgres.log"; exit 1; }

export GV_TEST_POSTGRES="host=$work user=services dbname=postgres"
"$tests" >"$work/tests.log" 2>&1 || { cat "$work/tests.log"; exit 1; }
if grep -q "SKIPPED" "$work/tests.log"; then
  cat "$work/tests.log"
  echo "services: cases were skipped on a machine with PostgreSQL"
  exit 1
fi

# One command starts the server on a file; it prints its port when asked for any free one.
"$server" --db "$work/services.db" --port 0 >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 50); do grep -q "listening on" "$work/server.out" && break; sleep 0.1; done
port="$(sed -n 's/.*listening on [^:]*:\([0-9]*\).*/\1/p' "$work/server.out")"
[ -n "$port" ] || { cat "$work/server.out"; exit 1; }
answer="$(curl -s -X POST "http://127.0.0.1:$port/v1/sign-in" -d '{"deviceKey":"stage-device-key-0001"}')"
echo "$answer" | grep -q '"sessionToken"' || { echo "services: sign-in answered $answer"; exit 1; }
echo "services: $(grep -o "[0-9]* tests" "$work/tests.log" | tail -n 1) passed on SQLite and PostgreSQL; the server answered on port $port"
