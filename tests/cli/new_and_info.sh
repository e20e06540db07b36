#!/usr/bin/env bash
# new creates an inventory in a program folder copy, refuses to overwrite, info describes it,
# and files that are not inventories are refused untouched.
set -u
cli=$1; bin=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
cp "$bin"/MasterInv.Mdb "$bin"/LUInvent.mdb "$bin"/photo.mdb "$work/home/"
fail() { echo "FAIL: $*"; exit 1; }
run() { "$cli" --home "$work/home" "$@"; }

f="$work/my unit's \"plots\" Ü.spi"
run new --spi "$f" >/dev/null || fail "new exit $?"
[ -f "$f" ] || fail "new wrote no file"
run new --spi "$f" 2>/dev/null; [ $? -eq 1 ] || fail "new over an existing file must exit 1"
run new --spi "$f" --force >/dev/null || fail "new --force"
out=$(run info "$f") || fail "info exit $?"
grep -q "Structure version: 2.5" <<<"$out" || fail "info: $out"
grep -q "Plots: 0" <<<"$out" || fail "info plots: $out"
[ ! -e "$work/home/W_O_R_K.MDB" ] || fail "the command line must keep its working copy private"
grep -q "KTRFileList" <<<"$(ls "$work/home")" || fail "save did not record the recent-file list"

out=$(run info "$bin/PIExample.spi") || fail "info example"
grep -q "3-inch-plus lines: 48" <<<"$out" || fail "info example lines: $out"

printf 'not a database' > "$work/notes.spi"
run info "$work/notes.spi" 2>/dev/null; [ $? -eq 1 ] || fail "info on a text file must exit 1"
[ "$(cat "$work/notes.spi")" = "not a database" ] || fail "text file was changed"
run info 2>/dev/null; [ $? -eq 2 ] || fail "usage error must exit 2"
run frobnicate 2>/dev/null; [ $? -eq 2 ] || fail "unknown command must exit 2"
echo ok
