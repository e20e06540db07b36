#!/usr/bin/env bash
# sorrelby-cli under hostile storage: a missing temporary folder, stale private folders of
# killed runs, read-only files, links, named pipes, and a report that cannot be written
# after its calculation. Exit 1 always means the inventory is as it was.
set -u
cli=$1; bin=$2
work=$(mktemp -d); trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
mkdir "$work/home" "$work/tmp"
cp "$bin"/MasterInv.Mdb "$bin"/LUInvent.mdb "$bin"/photo.mdb "$bin"/PIExample.spi "$work/home/"
export SORRELBY_HOME=$work/home SORRELBY_SETTINGS=$work/settings.ini TMPDIR=$work/tmp
fail() { echo "FAIL: $*"; exit 1; }
f=$work/crew.spi
fresh() { rm -f "$f"; cp "$work/home/PIExample.spi" "$f"; }
sum() { md5sum < "$1"; }

# No temporary folder: a clear message, exit 1, and never the program folder's working copy.
fresh; before=$(sum "$f")
out=$(TMPDIR=$work/none "$cli" calc "$f" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "calc without a temporary folder exited $rc: $out"
grep -q "$work/none" <<<"$out" && grep -q "TMPDIR" <<<"$out" || fail "message does not name the folder: $out"
[ ! -e "$work/home/W_O_R_K.MDB" ] || fail "fell back onto the program folder's working copy"
[ "$(sum "$f")" = "$before" ] || fail "the inventory changed"

# A private folder of a killed run is removed; the run's own is gone when it ends.
sleep 0 & dead=$!; wait $dead
mkdir "$work/tmp/sorrelby-cli-$dead-stale1" && : > "$work/tmp/sorrelby-cli-$dead-stale1/W_O_R_K.MDB"
"$cli" info "$f" >/dev/null || fail "info exit $?"
[ -z "$(ls "$work/tmp")" ] || fail "private folders left behind: $(ls "$work/tmp")"

# A report that cannot be put in place fails before the results are saved.
fresh; before=$(sum "$f")
"$cli" report "$f" --type loading -o "$work/no such folder/out.rtf" >/dev/null 2>&1; rc=$?
[ $rc -eq 1 ] || fail "report into a missing folder exited $rc"
[ "$(sum "$f")" = "$before" ] || fail "a failed report changed the inventory"
# With -o the program folder is not used for the temporary report.
"$cli" report "$f" --type inputs -o "$work/in.rtf" >/dev/null || fail "report -o exit $?"
[ -s "$work/in.rtf" ] || fail "report -o wrote nothing"
[ ! -e "$work/home/tmp_rpt.tmp" ] || fail "report -o wrote into the program folder"

# A read-only inventory is refused, unchanged and still read-only.
fresh; chmod 0444 "$f"; before=$(sum "$f")
out=$("$cli" calc "$f" 2>&1 >/dev/null); rc=$?
[ $rc -eq 1 ] || fail "calc of a read-only file exited $rc"
grep -q "The file $f is read-only; save it under another name" <<<"$out" || fail "read-only message: $out"
[ "$(sum "$f")" = "$before" ] && [ "$(stat -c %a "$f")" = 444 ] || fail "read-only file was changed"
chmod 0644 "$f"

# Saving keeps the mode and writes through a link.
fresh; chmod 0640 "$f"; ln -s crew.spi "$work/link.spi"
"$cli" calc "$work/link.spi" >/dev/null || fail "calc through a link exit $?"
[ -L "$work/link.spi" ] || fail "the link was replaced by a file"
[ "$(stat -c %a "$f")" = 640 ] || fail "mode not kept: $(stat -c %a "$f")"
sqlite3 "$f" "SELECT tpatotal > 0 FROM InventoryArea" | grep -qx 1 || fail "results not saved through the link"

# An older structure is upgraded in the working copy only: a run that stops, validate and
# info leave the file as it was; a run that saves says so and leaves it upgraded.
fresh; sqlite3 "$f" "UPDATE DBinformation SET TableStructureVersion = '2.3'; UPDATE InventoryArea SET SpeciesPercent1 = 80"
before=$(sum "$f")
out=$("$cli" calc "$f" 2>&1); rc=$?
[ $rc -eq 3 ] || fail "calc of an older file over 100 % exited $rc: $out"
! grep -q "File structure updated" <<<"$out" || fail "a stopped run said the structure was updated: $out"
for cmd in validate info; do "$cli" $cmd "$f" >/dev/null 2>&1; done
[ "$(sum "$f")" = "$before" ] || fail "a run that stopped changed the older file"
sqlite3 "$f" "UPDATE InventoryArea SET SpeciesPercent1 = 60"
out=$("$cli" calc "$f" 2>&1 >/dev/null); rc=$?
[ $rc -eq 0 ] && grep -q "File structure updated" <<<"$out" || fail "calc of an older file: rc $rc: $out"
sqlite3 "$f" "SELECT TableStructureVersion FROM DBinformation" | grep -qx 2.5 || fail "saved file not upgraded"

# A named pipe is refused, naming what it is, without waiting on it.
mkfifo "$work/pipe.spi"
for cmd in info validate calc; do
  out=$(timeout 20 "$cli" $cmd "$work/pipe.spi" 2>&1); rc=$?
  [ $rc -eq 1 ] || fail "$cmd on a named pipe exited $rc"
  grep -q "named pipe" <<<"$out" || fail "$cmd on a named pipe: $out"
done

# A file the user may not read is refused saying so, not as one the engine cannot open. The
# superuser reads any file: the case is then tried as an unprivileged user.
fresh; chmod 0000 "$f"; before=$(sum "$f")
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 0755 "$work" "$work/home"; chmod 1777 "$work/tmp"
fi
if "${as_user[@]}" true 2>/dev/null; then
  for cmd in info validate calc; do
    out=$("${as_user[@]}" "$cli" $cmd "$f" 2>&1); rc=$?
    [ $rc -eq 1 ] || fail "$cmd of an unreadable file exited $rc: $out"
    grep -q "$f: permission denied; you may not read this file" <<<"$out" || fail "$cmd of an unreadable file: $out"
  done
else
  echo "no unprivileged user to run as; an unreadable file not tried"
fi
chmod 0644 "$f"
[ "$(sum "$f")" = "$before" ] || fail "an unreadable file was changed"

# A full temporary folder is told as the cause, naming it and the inventory; the file is as
# it was. The small file system is mounted in a namespace of its own, so no one else sees
# it; without one the case cannot be made.
fresh; before=$(sum "$f"); mkdir "$work/small"
out=$(unshare -rm bash -c 'mount -t tmpfs -o size=16k tmpfs "$1" || exit 99; TMPDIR=$1 "$2" calc "$3" 2>&1' \
  _ "$work/small" "$cli" "$f" 2>&1); rc=$?
if [ $rc -eq 99 ] || ! unshare -rm true 2>/dev/null; then
  echo "no small file system could be mounted; a full temporary folder not tried"
else
  [ $rc -eq 1 ] || fail "calc with a full temporary folder exited $rc: $out"
  grep -q "There is no room in $work/small/sorrelby-cli-[0-9]*-[^ ]* for the working copy of $f (" <<<"$out" &&
    grep -q "set TMPDIR to a folder with room" <<<"$out" || fail "full temporary folder: $out"
  [ "$(sum "$f")" = "$before" ] || fail "a full temporary folder changed the inventory"
fi
echo ok
