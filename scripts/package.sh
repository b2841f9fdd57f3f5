#!/usr/bin/env bash
# Builds the Debian source package and the binary package from debian/ with dpkg-buildpackage
# (tests included, offscreen) into build-deb/, or the directory given, and prints the path of
# the program's .deb last. The source tree is copied to <dir>/tessaline-<version>/, so that
# dpkg-buildpackage puts the .dsc, .changes, .buildinfo and .debs beside it.
#   scripts/package.sh [dir]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-deb}
bash scripts/setup.sh package
version=$(dpkg-parsechangelog -S Version)
mkdir -p "$out"
out=$(cd "$out" && pwd)
src=$out/tessaline-$version
rm -rf "$src" "$out"/tessaline_"$version"* "$out"/tessaline-dbgsym_"$version"*
mkdir "$src"
# The project's files as they are now, without the build trees or the repository.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar -c --null -T - | tar -x -C "$src"
else
    tar -c --exclude='./build*' --exclude=./.git . | tar -x -C "$src"
fi
# Whatever the umask, the source files are as a checkout makes them with umask 022.
chmod -R go-w "$src"
# As many jobs as processors, as the test command runs, unless DEB_BUILD_OPTIONS says otherwise.
jobs=(-j"$(nproc)")
case " ${DEB_BUILD_OPTIONS:-} " in *" parallel="*) jobs=() ;; esac
(cd "$src" && dpkg-buildpackage -us -uc "${jobs[@]}")
ls "$out"/tessaline_"$version"_*.deb
