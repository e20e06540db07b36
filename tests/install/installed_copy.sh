#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR) and uses it as an ordinary user would:
# the layout, each program's manual page, --help and --version; the per-user program folder
# made on the first run and brought up to date by a newer edition of the installed data,
# the user's own files left alone; the menu entry, file types and AppStream data checked by
# the desktop's own validators.
set -u
build=$1; version=$2; mimetool=${3:-}
work=$(mktemp -d); trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install"; }
usr=$work/root/usr
share=$usr/share/sorrelby
id=org.sorrelby.Sorrelby

for f in bin/sorrelby-cli share/sorrelby/MasterInv.Mdb share/sorrelby/LUInvent.mdb share/sorrelby/photo.mdb \
         share/sorrelby/PIExample.spi share/sorrelby/PSExample.sps share/sorrelby/data-version \
         share/doc/sorrelby/copyright share/applications/$id.desktop share/mime/packages/$id.xml \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
         share/icons/hicolor/scalable/mimetypes/application-x-sorrelby-spi.svg \
         share/icons/hicolor/scalable/mimetypes/application-x-sorrelby-sps.svg; do
  [ -f "$usr/$f" ] || fail "not installed: $f"
done
grep -q "^$version [0-9a-f]\{64\}$" "$share/data-version" || fail "data stamp: $(cat "$share/data-version")"
if [ -x "$usr/bin/sorrelby" ]; then
  [ -f "$share/help/Sorrelby.html" ] || fail "help page not installed"
fi

# Every installed program: no build-tree search path, a manual page, --help and --version.
# Run with a home of its own and no display, as a package check on a server would.
clean_env=(env -i PATH=/usr/bin:/bin HOME="$work/nobody" QT_QPA_PLATFORM=offscreen)
for p in "$usr"/bin/*; do
  name=$(basename "$p")
  readelf -d "$p" | grep -q 'R\(UN\)\?PATH' && fail "$name keeps a library search path"
  gzip -t "$usr/share/man/man1/$name.1.gz" 2>/dev/null || fail "$name has no manual page"
  "${clean_env[@]}" "$p" --help >"$work/help.txt" 2>&1 || fail "$name --help exit $?"
  grep -qi "usage" "$work/help.txt" || fail "$name --help: $(cat "$work/help.txt")"
  out=$("${clean_env[@]}" "$p" --version 2>&1) || fail "$name --version exit $?"
  [ "$out" = "$name $version" ] || fail "$name --version: $out"
done
[ ! -e "$work/nobody" ] || fail "--help or --version made files in the home folder"

# The installed prefix is read-only to the user.
chmod -R a-w "$work/root"

home=$work/home; mkdir "$home"
user=$home/.local/share/Sorrelby
# Run by root (as in CI), the programs run as an unprivileged user, for whom the
# prefix is truly read-only.
as_user=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  chmod 755 "$work"; chown 65534:65534 "$home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
run() { "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" "$usr/bin/sorrelby-cli" "$@"; }

# First run: the per-user folder is made from the installed data.
run new --spi "$home/Unit 4.spi" >/dev/null || fail "new in the per-user folder, exit $?"
for f in MasterInv.Mdb LUInvent.mdb photo.mdb PIExample.spi PSExample.sps .seeded; do
  [ -f "$user/$f" ] || fail "per-user folder lacks $f"
done
cmp -s "$share/LUInvent.mdb" "$user/LUInvent.mdb" || fail "lookup database not copied as installed"
[ ! -e "$user/data-version" ] || fail "the stamp itself was copied"
[ -w "$user/photo.mdb" ] || fail "the user's photo database is not writable"
if [ ${#as_user[@]} -gt 0 ]; then
  [ "$(stat -c %u "$user/.seeded")" = 65534 ] || fail "not run as the unprivileged user"
  "${as_user[@]}" test -w "$share/MasterInv.Mdb" && fail "the prefix is writable to the user"
fi
calc=$home/calc.spi
cp "$user/PIExample.spi" "$calc"
[ ${#as_user[@]} -eq 0 ] || chown 65534:65534 "$calc"
run calc "$calc" >/dev/null || fail "calc with the per-user lookup, exit $?"

# XDG_DATA_HOME names another place for it.
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/xdg" "$usr/bin/sorrelby-cli" info "$calc" \
  >/dev/null || fail "info with XDG_DATA_HOME"
[ -f "$home/xdg/Sorrelby/MasterInv.Mdb" ] || fail "XDG_DATA_HOME not used"

# The user's own things: inventories, a report, settings, a book installed into the photo
# database, a species chosen for use.
mkdir -p "$user/Data" "$user/Reports" "$home/.config"
echo "user inventory" >"$user/Data/Mine.spi"
echo "{\\rtf1 report}" >"$user/Reports/unit4.rtf"
printf '[General]\nOrg="Fire office"\n' >"$home/.config/Fenwright.ini"
sqlite3 "$user/photo.mdb" "INSERT INTO Books (BookLabel) VALUES ('Book the user installed')" || fail "sqlite3"
species=$(sqlite3 "$user/LUInvent.mdb" "SELECT SpeciesCode FROM Species WHERE Use = -1 LIMIT 1")
sqlite3 "$user/LUInvent.mdb" "UPDATE Species SET Use = 0 WHERE SpeciesCode = $species"
[ ${#as_user[@]} -eq 0 ] || chown -R 65534:65534 "$home"
sums() { (cd "$user" && md5sum Data/Mine.spi Reports/unit4.rtf KTRFileList.txt; md5sum "$home/.config/Fenwright.ini" "$home/Unit 4.spi"); }
before=$(sums)

# A newer edition of the installed data: a corrected coefficient, a new demonstration book,
# a new example.
chmod -R u+w "$work/root"
sqlite3 "$share/LUInvent.mdb" "UPDATE Species SET SpGravitySizeCls_1 = 0.99 WHERE SpeciesCode = $species"
sqlite3 "$share/photo.mdb" "INSERT INTO Books (BookLabel) VALUES ('New demonstration book')"
cp "$calc" "$share/PIExample.spi"
echo "$version.1 newer" >"$share/data-version"
chmod -R a-w "$work/root"

run info "$home/Unit 4.spi" >/dev/null || fail "info after the upgrade, exit $?"
cmp -s "$share/PIExample.spi" "$user/PIExample.spi" || fail "example not upgraded"
[ "$(sqlite3 "$user/LUInvent.mdb" "SELECT SpGravitySizeCls_1, Use FROM Species WHERE SpeciesCode = $species")" = "0.99|0" ] \
  || fail "lookup upgrade lost the correction or the user's choice"
books=$(sqlite3 "$user/photo.mdb" "SELECT group_concat(BookLabel, '|') FROM Books")
grep -q "Book the user installed" <<<"$books" && ! grep -q "New demonstration book" <<<"$books" \
  || fail "photo database holding the user's book was replaced: $books"
[ "$(sums)" = "$before" ] || fail "user files changed by the upgrade"
head -1 "$user/.seeded" | grep -q "newer" || fail "upgrade not recorded"
run new --spi "$home/Unit 5.spi" >/dev/null || fail "new after the upgrade"

# Desktop files through the validators of the desktop itself.
desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -q '^Exec=sorrelby %f$' "$usr/share/applications/$id.desktop" || fail "Exec line"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 \
  || { cat "$work/as.log"; fail "appstreamcli validate"; }
mkdir -p "$work/mime/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$usr/share/mime/packages/$id.xml" "$work/mime/mime/packages/"
XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work/mime" update-mime-database "$work/mime/mime" 2>"$work/mime.log" || { cat "$work/mime.log"; fail "update-mime-database"; }
[ ! -s "$work/mime.log" ] || { cat "$work/mime.log"; fail "update-mime-database complained"; }
if [ -n "$mimetool" ]; then
  cp "$home/Unit 4.spi" "$work/a.spi"; cp "$user/PSExample.sps" "$work/b.sps"; cp "$home/Unit 4.spi" "$work/other.db"
  types=$(env -i PATH=/usr/bin:/bin HOME="$work/nobody" XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work/mime" \
          QT_QPA_PLATFORM=offscreen "$mimetool" "$work/a.spi" "$work/b.sps" "$work/other.db" | tr '\n' ' ')
  [ "$types" = "application/x-sorrelby-spi application/x-sorrelby-sps application/vnd.sqlite3 " ] \
    || fail "file types: $types"
fi
echo ok
