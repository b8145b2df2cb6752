#!/usr/bin/env bash
# What the install and the Debian package put on a desktop, checked with Debian's own
# tools: the desktop entry (desktop-file-validate), the AppStream description
# (appstreamcli validate), the manual pages as man shows them, and the package as a
# whole (lintian, no error and no warning).
#   packaging_check.sh BUILD_DIR
set -uo pipefail
build=${1:?usage: packaging_check.sh BUILD_DIR}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/twofold-packaging-XXXXXX")
trap 'rm -rf -- "$scratch"' EXIT
failures=0
fail() {
  echo "packaging: $*"
  failures=$((failures + 1))
}
for tool in desktop-file-validate appstreamcli lintian man dpkg-deb cpack; do
  command -v "$tool" >/dev/null || { echo "packaging: $tool is missing (scripts/install-deps test)"; exit 1; }
done

# An install into a prefix whose path the desktop entry must quote.
prefix="$scratch/a prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "the install failed"; }
entry="$prefix/share/applications/twofold.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate refused $entry"
exec_line=$(grep '^Exec=' "$entry")
[[ $exec_line == "Exec=\"$prefix/bin/twofold\"" ]] ||
  fail "the desktop entry does not start the installed launcher by its path: $exec_line"
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[[ -f ${metainfo[0]} ]] || fail "no AppStream description installed"
appstreamcli validate --no-net "${metainfo[@]}" || fail "appstreamcli validate refused ${metainfo[*]}"
# As a published project's, with its web page and screenshots.
published=("$build"/packaging/published/*.metainfo.xml)
appstreamcli validate --no-net "${published[@]}" || fail "appstreamcli validate refused ${published[*]}"
grep -q '<screenshot type="default">' "${published[@]}" ||
  fail "the published AppStream description shows no screenshot"
grep -q '<launchable type="desktop-id">twofold.desktop</launchable>' "${metainfo[@]}" ||
  fail "the AppStream description names no launchable desktop entry"

# The installed solver lays out its deals from the installed data, wherever it runs from.
verdict=$(cd / && "$prefix/bin/twofold-solve" --unshuffled 2>&1) ||
  fail "the installed twofold-solve could not judge the unshuffled deck: $verdict"
[[ $verdict == winnable* ]] || fail "the installed twofold-solve says: ${verdict:0:200}"

# Each program's manual page, found by man in the install.
for page in "6 twofold" "1 twofold-replay" "1 twofold-solve"; do
  set -- $page
  shown=$(MANPATH="$prefix/share/man" MANWIDTH=80 man -P cat "$1" "$2" 2>&1) ||
    fail "man $1 $2 shows nothing: $shown"
  [[ $shown == *"$2 - "* ]] || fail "man $1 $2 has no NAME line: ${shown:0:200}"
  warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man$1/$2.$1.gz" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man $1 $2 has troff warnings: $warnings"
done

# The package, from the same build.
(cd "$build" && cpack -G DEB -B "$scratch/package") >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack -G DEB failed"; }
debs=("$scratch"/package/twofold_*.deb)
if [[ -f ${debs[0]} ]]; then
  lintian --fail-on error,warning "${debs[0]}" || fail "lintian found errors or warnings"
  contents=$(dpkg-deb -c "${debs[0]}")
  for path in ./usr/games/twofold ./usr/games/twofold-replay ./usr/games/twofold-solve \
    ./usr/libexec/twofold/twofold ./usr/share/man/man1/twofold-solve.1.gz \
    ./usr/share/twofold/data/zarn.dat ./usr/share/applications/twofold.desktop \
    ./usr/share/man/man6/twofold.6.gz ./usr/share/man/man1/twofold-replay.1.gz; do
    [[ $contents == *" $path"* ]] || fail "the package lacks $path"
  done
  packaged_exec=$(dpkg-deb --fsys-tarfile "${debs[0]}" | tar -xO ./usr/share/applications/twofold.desktop |
    grep '^Exec=')
  [[ $packaged_exec == "Exec=/usr/games/twofold" ]] || fail "the package's entry has $packaged_exec"
  depends=$(dpkg-deb -f "${debs[0]}" Depends)
  [[ $depends == *libsdl2* && $depends == *libpng* ]] ||
    fail "the package depends on $depends, not the libraries the game links"
else
  fail "cpack made no twofold_*.deb"
fi

if ((failures > 0)); then
  echo "packaging: $failures failure(s)"
  exit 1
fi
echo "packaging: the install and the package pass desktop-file-validate, appstreamcli and lintian"
