#!/usr/bin/env bash
# Renders the program's icons from their drawings into a folder (this one by default):
#   zarnock-16.png                 from zarnock-16.svg, the drawing made for the smallest size;
#   zarnock-32.png                 from zarnock.svg, reduced to the 16 colours below and stored as
#                                  a 4-bit indexed PNG: the program's own icon;
#   zarnock-{48,64,128,256}.png    from zarnock.svg, in full colour;
#   windows/zarnock-{16,20,24,32,40,48,64,256}.png   the frames of the Windows icon, 8-bit RGBA
#                                  (32 bits a pixel), the smallest from zarnock-16.svg.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert. Metadata is stripped so that the
# files depend on the drawings alone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The 16 colours of the 32 x 32 icon: transparent, the drawing's own colours, and the blends that
# its anti-aliased edges need (black over the background at 3/4, 1/2 and 1/4, and so on).
palette=(
  none     '#2a2580' '#afabff' '#7d78d8' '#8984e6' '#000000'
  '#2c2b40' '#585680' '#83809f' '#9c97f2' '#6c68c0' '#3f3c6c'
)
swatches=()
for colour in "${palette[@]}"; do swatches+=("xc:$colour"); done
convert -size 1x1 "${swatches[@]}" +append "$tmp/palette.png"

rsvg-convert -w 32 -h 32 "$here/zarnock.svg" -o "$tmp/zarnock-32.png"
convert "$tmp/zarnock-32.png" -channel A -threshold 50% +channel \
  +dither -remap "$tmp/palette.png" -strip \
  -define png:bit-depth=4 "PNG8:$out/zarnock-32.png"

rsvg-convert -w 16 -h 16 "$here/zarnock-16.svg" -o "$tmp/zarnock-16.png"
convert "$tmp/zarnock-16.png" -strip "$out/zarnock-16.png"
for size in 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$here/zarnock.svg" -o "$tmp/zarnock-$size.png"
  convert "$tmp/zarnock-$size.png" -strip "$out/zarnock-$size.png"
done

# The Windows icon's frames: the sizes Windows asks for at 100 to 200 % scaling, all in 32-bit
# colour with alpha, as the icon's directory declares them.
mkdir -p "$out/windows"
for size in 16 20 24 32 40 48 64 256; do
  drawing=$here/zarnock.svg
  [ "$size" -gt 16 ] || drawing=$here/zarnock-16.svg
  rsvg-convert -w "$size" -h "$size" "$drawing" -o "$tmp/windows-$size.png"
  convert "$tmp/windows-$size.png" -strip -define png:color-type=6 -define png:bit-depth=8 "PNG32:$out/windows/zarnock-$size.png"
done
