# A throw-away PostgreSQL server on 127.0.0.1 for the order store tests.
# before_tests starts it and exports ORVA_TEST_PG_*; after_tests removes it.
# Other hooks may define before_tests/after_tests too, so ours chain to them.

_orva_pg_dir=""

_orva_pg_bin() {
  local d
  d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -n "$d" ] && [ -x "$d/initdb" ] && echo "$d"
}

orva_pg_start() {
  local bin port p
  bin=$(_orva_pg_bin) || { echo "run: PostgreSQL not installed, store tests run on SQLite only"; return 0; }
  for p in $(seq 55432 55532); do
    if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then port=$p; break; fi
  done
  [ -n "${port:-}" ] || { echo "run: no free port for PostgreSQL"; return 0; }
  _orva_pg_dir=$(mktemp -d /tmp/orva-pg.XXXXXX)
  local runner=()
  if [ "$(id -u)" -eq 0 ]; then
    # initdb refuses to run as root
    chown postgres:postgres "$_orva_pg_dir"
    runner=(runuser -u postgres --)
  fi
  if ! "${runner[@]}" "$bin/initdb" -D "$_orva_pg_dir/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >"$_orva_pg_dir/initdb.log" 2>&1; then
    echo "run: initdb failed (see $_orva_pg_dir/initdb.log); store tests run on SQLite only"
    return 0
  fi
  if ! "${runner[@]}" "$bin/pg_ctl" -D "$_orva_pg_dir/data" -l "$_orva_pg_dir/server.log" -w -t 60 \
       -o "-h 127.0.0.1 -p $port -k $_orva_pg_dir -c fsync=off -c max_connections=200" start >/dev/null; then
    echo "run: PostgreSQL did not start (see $_orva_pg_dir/server.log); store tests run on SQLite only"
    return 0
  fi
  export ORVA_TEST_PG_HOST=127.0.0.1 ORVA_TEST_PG_PORT=$port ORVA_TEST_PG_USER=postgres ORVA_TEST_PG_DB=postgres
  echo "run: PostgreSQL test server on 127.0.0.1:$port"
}

orva_pg_stop() {
  [ -n "$_orva_pg_dir" ] || return 0
  local bin runner=()
  bin=$(_orva_pg_bin)
  [ "$(id -u)" -eq 0 ] && runner=(runuser -u postgres --)
  "${runner[@]}" "$bin/pg_ctl" -D "$_orva_pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$_orva_pg_dir"
  _orva_pg_dir=""
  unset ORVA_TEST_PG_HOST ORVA_TEST_PG_PORT ORVA_TEST_PG_USER ORVA_TEST_PG_DB
}

if declare -F before_tests >/dev/null; then eval "_orva_pg_prev_$(declare -f before_tests)"; fi
if declare -F after_tests >/dev/null; then eval "_orva_pg_prev_$(declare -f after_tests)"; fi
before_tests() {
  if declare -F _orva_pg_prev_before_tests >/dev/null; then _orva_pg_prev_before_tests; fi
  orva_pg_start
}
after_tests() {
  orva_pg_stop
  if declare -F _orva_pg_prev_after_tests >/dev/null; then _orva_pg_prev_after_tests; fi
}
