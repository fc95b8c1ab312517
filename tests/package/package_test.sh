#!/usr/bin/env bash
# package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2

if ! command -v dpkg-deb >/dev/null 2>&1; then
  echo "dpkg-deb is not installed: no Debian package to test"
  exit 77
fi

tmp=$(mktemp -d /tmp/orva-package.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# gzip keeps the test quick; the contents are the same as ./run package makes.
cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/out/*.deb)

# What an installation ships.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$tmp/contents"
for item in \
  /usr/bin/orva /usr/bin/orva-calc /usr/bin/orva-session /usr/bin/orva-workstation \
  /usr/libexec/orva/orva-contour \
  /usr/share/orva/ORVA.INI /usr/share/orva/orders-schema.sql /usr/share/orva/orders-seed.sql \
  /usr/share/orva/orders-views.sql /usr/share/orva/DB/English.HLD /usr/share/orva/Sample/KERARAD.DAT \
  /usr/share/orva/Templates/ /usr/share/orva/Export/ \
  /usr/share/applications/de.orva.workstation.desktop \
  /usr/share/icons/hicolor/scalable/apps/de.orva.workstation.svg \
  /usr/share/icons/hicolor/16x16/apps/de.orva.workstation.png \
  /usr/share/icons/hicolor/48x48/apps/de.orva.workstation.png \
  /usr/share/icons/hicolor/256x256/apps/de.orva.workstation.png \
  /usr/share/metainfo/de.orva.workstation.metainfo.xml \
  /usr/share/man/man1/orva.1.gz /usr/share/man/man1/orva-calc.1.gz /usr/share/man/man1/orva-session.1.gz; do
  grep -qxF "$item" "$tmp/contents" || fail "the package lacks $item"
done
if grep -q '^/usr/bin/orva-\(contour\|demo\|screenshots\)' "$tmp/contents"; then fail "helpers or tools in /usr/bin"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6sql6-sqlite libqt6sql6-psql fonts-dejavu-core libqt6widgets6 libc6; do
  [[ $depends == *"$dep"* ]] || fail "Depends lacks $dep: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), not $version"

# Unpacked into a root of its own and started from there.
root=$tmp/root
dpkg -x "$deb" "$root"
export QT_QPA_PLATFORM=offscreen
unset ORVA_HOME XDG_DATA_HOME DISPLAY WAYLAND_DISPLAY
export HOME=$tmp/home
mkdir -p "$tmp/work"
cd "$tmp/work"

[ "$("$root/usr/bin/orva" --version)" = "orva $version" ] || fail "orva --version"
[ "$("$root/usr/bin/orva-workstation" --version)" = "orva-workstation $version" ] || fail "orva-workstation --version"
answer=$(echo '{"op":"modelSag","chord":7.0,"e":0.5,"r0":7.8}' | "$root/usr/bin/orva-calc")
[[ $answer == '{"ok":true'* ]] || fail "orva-calc answered: $answer"
zcat "$root/usr/share/man/man1/orva-calc.1.gz" | grep -q 'JSON\\\?-lines service' || fail "the orva-calc man page lacks its --help text"

# First start without a program folder named: the user's own is made from
# share/orva; the installed tree is not touched.
(cd "$root" && find . -printf '%p %s %T@\n' | sort) >"$tmp/root-before"
user=$HOME/.local/share/orva
"$root/usr/bin/orva" fitters list >"$tmp/first.out" 2>"$tmp/first.err" || fail "first start: $(cat "$tmp/first.err")"
grep -qF "$user was made from $root/usr/share/orva" "$tmp/first.err" || fail "first start did not say where: $(cat "$tmp/first.err")"
[ -f "$user/ORVA.INI" ] && [ -f "$user/DB/English.HLD" ] && [ -f "$user/orders-schema.sql" ] ||
  fail "the user's program folder lacks the shipped files"
[ "$(readlink "$user/Konturberechn")" = "$root/usr/libexec/orva/orva-contour" ] ||
  fail "Konturberechn does not lead to the installed contour program"
[ -n "$(ls -A "$user/DB" | grep -v '^English.HLD$')" ] || fail "no order database in the user's DB folder"
"$root/usr/bin/orva" fitters list >/dev/null 2>"$tmp/second.err" || fail "second start: $(cat "$tmp/second.err")"
if grep -q "was made" "$tmp/second.err"; then fail "second start made the folder again: $(cat "$tmp/second.err")"; fi
(cd "$root" && find . -printf '%p %s %T@\n' | sort) >"$tmp/root-after"
cmp -s "$tmp/root-before" "$tmp/root-after" || fail "the installed tree changed: $(diff "$tmp/root-before" "$tmp/root-after")"
[ -z "$(ls -A "$tmp/work")" ] || fail "the working folder got $(ls -A "$tmp/work")"

# The contour program answers beside the name it was started by: in the
# user's folder, not in libexec.
printf '7.8\n%.0s' $(seq 46) >ANPASS.DAT
"$user/Konturberechn" "$user/Konturberechn" || fail "Konturberechn did not run"
[ -f "$user/Kontfeedback.txt" ] || fail "no Kontfeedback.txt in the user's folder"
rm ANPASS.DAT

# The shipped menu entry and software-centre description are valid.
desktop-file-validate "$root/usr/share/applications/de.orva.workstation.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/de.orva.workstation.metainfo.xml" ||
  fail "appstreamcli validate"

if [ $failures -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "package $(basename "$deb"): contents, unpacked start and first start fine"
