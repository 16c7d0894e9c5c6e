#!/usr/bin/env bash
# Builds the desktop packages from the build folder (built first where needed): the Debian package
# build/pelmora_<version>_<arch>.deb and, beside it, build/pelmora_<version>_<arch>.tar.gz of the same
# installed tree, which runs from wherever it is unpacked.
#   sudo apt-get install ./build/pelmora_*.deb    # then start "Pelmora" from the menu, or run pelmora
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
rm -f build/pelmora_*.deb build/pelmora_*.tar.gz
(cd build && cpack -G "DEB;TGZ" >cpack.log 2>&1) || { cat build/cpack.log >&2; exit 1; }
ls build/pelmora_*.deb build/pelmora_*.tar.gz
