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
echo ok
