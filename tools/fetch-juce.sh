#!/usr/bin/env bash
# Fetches JUCE 8 from Debian's source package (suite trixie) and unpacks it, with Debian's
# patches applied, into third_party/juce. The archive address is the one this system's own
# APT sources already use; nothing else is contacted.
set -euo pipefail

version="8.0.6+ds-2"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dest="${1:-$root/third_party/juce}"
stamp="$dest/.tavo-juce-version"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ]; then
  exit 0
fi

archive_uri() {
  local uri=""
  shopt -s nullglob
  for f in /etc/apt/sources.list.d/*.sources; do
    uri=$(awk '/^Types:.*deb/{t=1} t && /^URIs:/{print $2; exit}' "$f" | grep -v security | head -n1 || true)
    [ -n "$uri" ] && break
  done
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1=="deb" && $0 !~ /security/ {for(i=2;i<=NF;i++) if ($i ~ /^(https?|file|ftp):/) {print $i; exit}}' /etc/apt/sources.list)
  fi
  [ -n "$uri" ] || { echo "fetch-juce: no Debian archive found in the APT sources" >&2; exit 1; }
  echo "$uri"
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/src"

cat > "$work/juce-src.sources" <<SRC
Types: deb-src
URIs: $(archive_uri)
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC

apt_opts=(-o "Dir::Etc::sourcelist=$work/juce-src.sources" -o "Dir::Etc::sourceparts=-"
          -o "Dir::State::Lists=$work/lists" -o "APT::Sandbox::User=root")
apt-get "${apt_opts[@]}" -qq update
(cd "$work/src" && apt-get "${apt_opts[@]}" -qq source --download-only "juce=$version")

rm -rf "$dest"
mkdir -p "$(dirname "$dest")"
dpkg-source -x "$work/src/"juce_*.dsc "$work/unpacked" >/dev/null
mv "$work/unpacked" "$dest"
echo "$version" > "$stamp"
echo "JUCE $version unpacked into $dest"
