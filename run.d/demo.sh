# ./run demo opens the fitting window on a fresh demo installation when a
# display is available, else it runs the headless demo. ./run screenshots
# uses the same installation offscreen.

# orva_demo_install DIR: a program folder DIR/program made from data/ (with
# the sample contour program) and a working folder DIR/work holding the
# sample hand-over, as a host leaves it.
orva_demo_install() {
  local dir=$1 prog work
  prog=$dir/program
  work=$dir/work
  mkdir -p "$prog/DB" "$prog/Templates" "$prog/Export" "$work"
  cp "$ROOT/data/ORVA.INI" "$prog/"
  cp "$ROOT"/data/*.sql "$prog/"
  cp "$ROOT"/data/*.HLD "$prog/DB/"
  echo "ORVA Demo-Praxis" > "$prog/kunde.txt"
  if [ -x "$BUILD_DIR/bin/orva-contour" ]; then
    cp "$BUILD_DIR/bin/orva-contour" "$prog/Konturberechn"
  fi
  cp "$ROOT/data/KERARAD.DAT" "$work/"
}

run_demo() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display (DISPLAY and WAYLAND_DISPLAY are not set); running the headless demo instead"
    "$BUILD_DIR/bin/orva-demo" "$ROOT/data" "$@"
    return
  fi
  local dir
  dir=$(mktemp -d /tmp/orva-demo.XXXXXX)
  orva_demo_install "$dir"
  echo "run: demo installation in $dir (program folder $dir/program, working folder $dir/work)"
  (cd "$dir/work" && "$BUILD_DIR/bin/orva-workstation" --program-dir "$dir/program" "$@")
}

# One set per screen size, in build/screenshots/WIDTHxHEIGHT: the small
# laptop screen and the common office screen a fitter works on.
run_screenshots() {
  local dir out=$BUILD_DIR/screenshots status=0 size w h
  for size in 1280x800 1366x768; do
    w=${size%x*}
    h=${size#*x}
    dir=$(mktemp -d /tmp/orva-shots.XXXXXX)
    orva_demo_install "$dir"
    mkdir -p "$out/$size"
    printf '{"screens":[{"name":"screen","x":0,"y":0,"width":%s,"height":%s,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}\n' \
      "$w" "$h" > "$dir/screen.json"
    (cd "$dir/work" && QT_QPA_PLATFORM="offscreen:configfile=$dir/screen.json" \
      "$BUILD_DIR/bin/orva-screenshots" --program-dir "$dir/program" "$out/$size") || status=1
    rm -rf "$dir"
  done
  return $status
}
