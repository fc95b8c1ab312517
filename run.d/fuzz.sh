# Fuzz targets (fuzz/): built with clang and libFuzzer in a folder of their own.
# `./run test` replays every input kept in fuzz/corpus/<target>/ (the seeds
# and each reproducer of a fault once found); `./run fuzz [SECONDS]` runs each
# target for a while and leaves what it finds in the fuzz build folder.

FUZZ_BUILD_DIR=${ORVA_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

fuzz_available() {
  command -v clang++ >/dev/null 2>&1 &&
    compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null
}

fuzz_build() {
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$ROOT/fuzz" -B "$FUZZ_BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
  cmake --build "$FUZZ_BUILD_DIR" -j"$(nproc)"
}

fuzz_targets() {
  local t
  for t in "$FUZZ_BUILD_DIR"/bin/fuzz_*; do
    [ -x "$t" ] && echo "${t##*/fuzz_}"
  done
}

# Every kept input once, under the sanitizers; the exit status says whether all passed.
fuzz_replay() {
  if ! fuzz_available; then
    echo "fuzz: clang or libFuzzer missing, corpus not replayed" >&2
    return 1
  fi
  fuzz_build || return 1
  local status=0 name files log
  log=$(mktemp)
  for name in $(fuzz_targets); do
    files=("$ROOT/fuzz/corpus/$name"/*)
    if [ ! -e "${files[0]}" ]; then
      echo "fuzz: $name has no corpus" >&2
      status=1
      continue
    fi
    if "$FUZZ_BUILD_DIR/bin/fuzz_$name" "${files[@]}" >"$log" 2>&1; then
      echo "fuzz: $name replayed ${#files[@]} inputs"
    else
      echo "fuzz: $name FAILED on its corpus:" >&2
      grep -E "Running:|FUZZ_CHECK|ERROR|runtime error|SUMMARY" "$log" | tail -20 >&2
      status=1
    fi
  done
  rm -f "$log"
  return $status
}

# Each target for `seconds`; new inputs go to a scratch corpus, faults to
# build-fuzz/artifacts/ (copy a reproducer into fuzz/corpus/<target>/ once fixed).
fuzz_run() {
  local seconds=${1:-60} status=0 name scratch
  fuzz_available || { echo "fuzz: clang or libFuzzer missing" >&2; return 1; }
  fuzz_build || return 1
  mkdir -p "$FUZZ_BUILD_DIR/artifacts"
  for name in $(fuzz_targets); do
    scratch="$FUZZ_BUILD_DIR/corpus/$name"
    mkdir -p "$scratch"
    echo "fuzz: $name for ${seconds}s"
    local log="$FUZZ_BUILD_DIR/$name.log" rc=0
    "$FUZZ_BUILD_DIR/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$FUZZ_BUILD_DIR/artifacts/$name-" -print_final_stats=1 \
      "$scratch" "$ROOT/fuzz/corpus/$name" >"$log" 2>&1 || rc=$?
    grep -E "^#[0-9]+ +DONE|stat::number_of_executed_units|FUZZ_CHECK|runtime error|SUMMARY|Test unit written" "$log" || true
    [ $rc -eq 0 ] || status=1
  done
  ls "$FUZZ_BUILD_DIR/artifacts" 2>/dev/null | sed 's/^/fuzz: found /'
  return $status
}
