#!/usr/bin/env bash
# The .deb in OUTDIR: its control fields, its file list, and the unpacked tree (icons of the sizes
# their folders name, a valid desktop entry whose program and icon are in the package, AppStream
# metainfo of this version that validates together with the entry).
set -euo pipefail
outdir=$1
version=$2
app_id=io.github.zarnock.Tamvorik
deb=$(echo "$outdir"/*.deb)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() { echo "$*"; status=1; }

[ "$(dpkg-deb -f "$deb" Package)" = zarnock ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version: $(dpkg-deb -f "$deb" Version), expected $version"
depends=$(dpkg-deb -f "$deb" Depends)
# Computed by dpkg-shlibdeps from the program, and the platform plugin Qt loads at run time.
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 qt6-qpa-plugins qt6-wayland; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "Depends lacks $needed: $depends"
done

dpkg-deb -c "$deb" | awk '{ print $NF }' > "$tmp/list"
expected=(
  ./usr/bin/zarnock
  ./usr/share/applications/$app_id.desktop
  ./usr/share/metainfo/$app_id.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/$app_id.svg
  ./usr/share/doc/zarnock/copyright
)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$tmp/list" || fail "missing from the package: $path"
done
[ $status -eq 0 ] || { echo "The package holds:"; cat "$tmp/list"; exit 1; }

root=$tmp/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share

for size in 16 32 48 64 128 256; do
  actual=$(identify -format '%wx%h' "$share/icons/hicolor/${size}x$size/apps/$app_id.png")
  [ "$actual" = "${size}x$size" ] || fail "icon in ${size}x$size is $actual"
done
grep -q '^<svg' "$share/icons/hicolor/scalable/apps/$app_id.svg" || fail "the scalable icon is no SVG"

desktop=$share/applications/$app_id.desktop
# desktop-file-validate exits non-zero on errors only; warnings and hints fail here too.
report=$(desktop-file-validate "$desktop" 2>&1) || true
[ -z "$report" ] || fail "desktop-file-validate: $report"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ -x "$root/usr/bin/$(entry Exec)" ] || fail "Exec=$(entry Exec) is not a program of the package"
[ "$(entry Icon)" = "$app_id" ] || fail "Icon=$(entry Icon), the icons are named $app_id"

metainfo=$share/metainfo/$app_id.metainfo.xml
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo names no release $version"
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree failed"

grep -qF "Permission is hereby granted" "$share/doc/zarnock/copyright" || fail "the copyright file holds no licence"
exit $status
