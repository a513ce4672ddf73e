#!/usr/bin/env bash
# Signing as scripts/windows.sh --sign does it: a throwaway self-signed code-signing certificate,
# made here, signs copies of the build's zarnock.exe and installer in a folder of the test's own
# (--into); osslsigncode verify then accepts both, and the program inside the installer, with
# that certificate as the trusted root, and names the signer. The build's own program and
# installer stay unsigned: handed out, they must not carry the test's signature. (No time stamp:
# that needs a server on the network.)
# Usage: sign_test.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
source=$1 build=$2 version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
subject="Zarnock Test Signing $$"

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$tmp/key.pem" -out "$tmp/certificate.pem" -days 2 \
  -subj "/CN=$subject" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
openssl pkcs12 -export -inkey "$tmp/key.pem" -in "$tmp/certificate.pem" -out "$tmp/certificate.pfx" \
  -passout pass:throwaway
ZARNOCK_WINDOWS_BUILD=$build ZARNOCK_SIGN_PASSWORD=throwaway \
  bash "$source/scripts/windows.sh" --sign "$tmp/certificate.pfx" --into "$tmp/signed" >"$tmp/sign.log" 2>&1 ||
  { cat "$tmp/sign.log"; echo "FAIL: scripts/windows.sh --sign failed"; exit 1; }

mkdir "$tmp/extracted"
(cd "$tmp/extracted" && msiextract "$tmp/signed/Tamvorik-$version-x64.msi" >/dev/null)
inner=$(find "$tmp/extracted" -name zarnock.exe)
status=0
for file in "$tmp/signed/zarnock.exe" "$tmp/signed/Tamvorik-$version-x64.msi" "$inner"; do
  if osslsigncode verify -CAfile "$tmp/certificate.pem" -in "$file" >"$tmp/verify.log" 2>&1 &&
     grep -q "Signature verification: ok" "$tmp/verify.log" && grep -q "CN=$subject" "$tmp/verify.log"; then
    echo "signed and verified: ${file#"$tmp/"}"
  else
    cat "$tmp/verify.log"
    echo "FAIL: $file is not signed by the test's certificate"
    status=1
  fi
done
for file in "$build/zarnock.exe" "$build/Tamvorik-$version-x64.msi"; do
  if osslsigncode verify -in "$file" >"$tmp/verify.log" 2>&1 || ! grep -qE "No signature found|has no signature" "$tmp/verify.log"; then
    cat "$tmp/verify.log"
    echo "FAIL: the build's $file is signed"
    status=1
  else
    echo "unsigned, as built: $file"
  fi
done
exit $status
