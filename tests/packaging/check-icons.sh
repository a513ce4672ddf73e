#!/usr/bin/env bash
# The icon images in packaging/icons/ are what make-icons.sh renders from the SVG drawings today,
# pixel for pixel, and the program's own icon stays a 32 x 32 image with a 16-colour palette.
# When a drawing changes, remake the images with the target icon-images and commit them.
set -euo pipefail
icons=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$icons/make-icons.sh" "$tmp"
status=0
for fresh in "$tmp"/*.png; do
  name=$(basename "$fresh")
  stored=$icons/$name
  if [ ! -f "$stored" ]; then
    echo "$name: rendered, but not stored in $icons"
    status=1
    continue
  fi
  # compare prints the number of differing pixels on stderr, and exits with 2 when it fails.
  differing=$(compare -metric AE "$stored" "$fresh" null: 2>&1) && compared=0 || compared=$?
  if [ "$compared" -eq 2 ]; then
    echo "$name: $differing"
    status=1
  elif [ "$differing" != 0 ]; then
    echo "$name: $differing pixels differ from a fresh rendering (remake with the target icon-images)"
    status=1
  fi
done

description=$(file -b "$icons/zarnock-32.png")
case $description in
  "PNG image data, 32 x 32, 4-bit colormap,"*) ;;
  *) echo "zarnock-32.png is not a 32 x 32 image with a 16-colour palette: $description"; status=1 ;;
esac
exit $status
