#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks what it holds and what it needs.
set -u
build=$1; version=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/sorrelby_"$version"-*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { ls "$work"; fail "no sorrelby_$version-*.deb"; }

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for f in ./usr/bin/sorrelby-cli ./usr/share/sorrelby/MasterInv.Mdb ./usr/share/sorrelby/LUInvent.mdb \
         ./usr/share/sorrelby/photo.mdb ./usr/share/sorrelby/data-version ./usr/share/doc/sorrelby/copyright \
         ./usr/share/man/man1/sorrelby-cli.1.gz ./usr/share/applications/org.sorrelby.Sorrelby.desktop \
         ./usr/share/mime/packages/org.sorrelby.Sorrelby.xml ./usr/share/metainfo/org.sorrelby.Sorrelby.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/org.sorrelby.Sorrelby.svg; do
  grep -qxF "$f" "$work/contents" || fail "package lacks $f"
done
if [ -x "$build/bin/sorrelby" ]; then
  grep -qxF ./usr/bin/sorrelby "$work/contents" || fail "package lacks the desktop program"
fi
# Nothing of the build tree or of a user's run travels in the package.
grep -E 'W_O_R_K|KTRFileList|tmp_rpt|\.lock$|/Data/' "$work/contents" && fail "run-time files in the package"

depends=$(dpkg-deb -f "$deb" Depends)
needed=(libc6 libsqlite3-0 libstdc++6)
[ -x "$build/bin/sorrelby" ] && needed+=(libqt6widgets6 qt6-qpa-plugins libqt6svg6)
for d in "${needed[@]}"; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"
[ "$(dpkg-deb -f "$deb" Package)" = sorrelby ] || fail "package name"
# Stripped programs: the package stays small.
dpkg-deb -x "$deb" "$work/x"
readelf -S "$work/x/usr/bin/sorrelby-cli" | grep -q "\.debug_info" && fail "sorrelby-cli not stripped"
echo ok
