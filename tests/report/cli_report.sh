#!/usr/bin/env bash
# sorrelby-cli report: each report of the example inventories, the loading reports saving
# their calculation into the file, the input report calculating nothing, and refusals.
set -u
cli=$1; bin=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
cp "$bin"/MasterInv.Mdb "$bin"/LUInvent.mdb "$bin"/photo.mdb "$work/home/"
cp "$bin"/PIExample.spi "$bin"/PSExample.sps "$work/"
fail() { echo "FAIL: $*"; exit 1; }
run() { "$cli" --home "$work/home" "$@"; }
sql() { sqlite3 "$1" "$2"; }
rtf_ok() { # a complete document: head first, closing line last, CR LF line ends
  head -c 6 "$1" | grep -q '^{\\rtf1' || fail "$1 does not start a rich-text document"
  [ "$(tail -c 9 "$1" | od -An -c | tr -d ' \n')" = '\par}\r\n' ] || fail "$1 does not end with the closing line"
}

# The input report needs no calculation: the file keeps its empty results.
[ "$(sql "$work/PIExample.spi" 'SELECT tpatotal IS NULL FROM InventoryArea')" = 1 ] || fail "example already calculated"
out=$(run report "$work/PIExample.spi" --type inputs -o "$work/inputs.rtf") || fail "inputs exit $?"
[ "$out" = "Report written to $work/inputs.rtf" ] || fail "inputs output: $out"
rtf_ok "$work/inputs.rtf"
grep -q 'Sorrelby - Planar Intercept Input Data' "$work/inputs.rtf" || fail "inputs title"
grep -q '3"+ Material:' "$work/inputs.rtf" || fail "inputs material section"
[ "$(sql "$work/PIExample.spi" 'SELECT tpatotal IS NULL FROM InventoryArea')" = 1 ] || fail "inputs calculated"
# With -o the temporary report is the run's own: the program folder is left alone.
[ ! -e "$work/home/tmp_rpt.tmp" ] || fail "-o wrote the program folder's temporary report"

# The loading report calculates and saves the results into the file.
run report "$work/PIExample.spi" --type loading -o "$work/loading.rtf" >/dev/null || fail "loading exit $?"
rtf_ok "$work/loading.rtf"
grep -q 'Species Delineation:' "$work/loading.rtf" || fail "loading species section"
[ "$(sql "$work/PIExample.spi" 'SELECT tpatotal > 0 FROM InventoryArea')" = 1 ] || fail "loading results not saved"
grep -q 'Page: 1\\fs18 ' "$work/loading.rtf" || fail "loading footer"
grep -q '\\page' "$work/loading.rtf" && fail "a one-page report ends without a page break"
grep -q 'File: .*PIExample.spi.*Produced: ' "$work/loading.rtf" || fail "loading names its file"

# Without -o the report stays in the program folder.
out=$(run report "$work/PSExample.sps" --type photo) || fail "photo exit $?"
[ "$out" = "Report written to $work/home/tmp_rpt.tmp" ] || fail "photo output: $out"
rtf_ok "$work/home/tmp_rpt.tmp"
grep -q 'Sorrelby - Photo Series Loading' "$work/home/tmp_rpt.tmp" || fail "photo title"
grep -q 'Pre-burn fuel check' "$work/home/tmp_rpt.tmp" || fail "photo notes"

# A report of the wrong kind or type is a usage error and leaves the last report alone.
before=$(md5sum < "$work/home/tmp_rpt.tmp")
run report "$work/PSExample.sps" --type loading 2>/dev/null; [ $? -eq 2 ] || fail "loading of .sps must exit 2"
run report "$work/PIExample.spi" --type photo 2>/dev/null; [ $? -eq 2 ] || fail "photo of .spi must exit 2"
run report "$work/PIExample.spi" --type chart 2>/dev/null; [ $? -eq 2 ] || fail "unknown type must exit 2"
[ "$(md5sum < "$work/home/tmp_rpt.tmp")" = "$before" ] || fail "a refused report changed the temporary report"

# Validation problems stop a loading report; the input report is still written.
run new --spi "$work/empty.spi" >/dev/null || fail "new"
err=$(run report "$work/empty.spi" --type loading 2>&1 >/dev/null); [ $? -eq 3 ] || fail "validation must exit 3"
grep -q 'No Plots Entered' <<<"$err" || fail "validation message: $err"
run report "$work/empty.spi" --type inputs -o "$work/empty.rtf" >/dev/null || fail "inputs of an empty inventory"
rtf_ok "$work/empty.rtf"

# A report that cannot be written names the file and fails.
err=$(run report "$work/PIExample.spi" --type inputs -o "$work/no such folder/r.rtf" 2>&1); [ $? -eq 1 ] || fail "unwritable -o must exit 1"
grep -q "no such folder/r.rtf" <<<"$err" || fail "unwritable -o message: $err"
mkdir -p "$work/home2/tmp_rpt.tmp/in the way"
cp "$work/home/"*.mdb "$work/home/"*.Mdb "$work/home2/"
err=$("$cli" --home "$work/home2" report "$work/PIExample.spi" --type inputs 2>&1); [ $? -eq 1 ] || fail "unwritable report must exit 1"
grep -q "$work/home2/tmp_rpt.tmp" <<<"$err" || fail "unwritable report message: $err"
run report "$work/missing.spi" --type inputs 2>/dev/null; [ $? -eq 1 ] || fail "missing file must exit 1"
echo ok
