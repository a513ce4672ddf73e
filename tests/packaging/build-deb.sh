#!/usr/bin/env bash
# Builds the .deb afresh into OUTDIR with CPack, from the install rules of a built tree.
set -euo pipefail
config=$1
outdir=$2
rm -rf "$outdir"
mkdir -p "$outdir"
cpack -G DEB --config "$config" -B "$outdir"
debs=("$outdir"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb in $outdir"; exit 1; }
