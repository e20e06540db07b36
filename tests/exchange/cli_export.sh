#!/usr/bin/env bash
# sorrelby-cli export on copies of the examples: the files it writes, its refusals, and
# FILE left as it was by a run that fails.
set -u
cli=$(realpath "$1")
bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir "$home"
cp "$bin"/MasterInv.Mdb "$bin"/LUInvent.mdb "$bin"/photo.mdb "$bin"/PIExample.spi "$bin"/PSExample.sps "$home/"
export SORRELBY_SETTINGS=$work/settings.ini TMPDIR=$work
fail=0
check() { # description, condition...
  local what=$1
  shift
  if ! "$@"; then
    echo "FAIL: $what"
    fail=1
  fi
}
cp "$home/PIExample.spi" "$home/PSExample.sps" "$work/"
cd "$work"

"$cli" --home "$home" export PIExample.spi -o out >/dev/null 2>err.txt
check "planar export succeeds" test $? -eq 0
for f in site.csv plots.csv pieces.csv README.txt; do check "$f written" test -s "out/$f"; done
check "plots.csv has a row per plot" test "$(wc -l < out/plots.csv)" -eq 13
check "site header names units" grep -q "load_total_t_ac,load_total_t_ac_sd" out/site.csv

"$cli" --home "$home" export PSExample.sps --units metric -o ps >/dev/null 2>&1
check "photo series metric export succeeds" test $? -eq 0
check "no pieces for photo series" test ! -e ps/pieces.csv
check "metric headers" grep -q "load_total_Mg_ha" ps/site.csv

"$cli" --home "$home" export PIExample.spi --json -o js >/dev/null 2>&1
check "json export" grep -q '"load_total_t_ac"' js/inventory.json

"$cli" --home "$home" export PIExample.spi --for consume -o cons >/dev/null 2>cons.err
check "consume export succeeds" test $? -eq 0
check "consume generator line" grep -q "^GeneratorName=Sorrelby," cons/fuel_loadings.csv
check "unmeasured columns told" grep -q "litter_loading" cons.err

"$cli" --home "$home" export PIExample.spi --units feet -o bad >/dev/null 2>&1
check "bad units is a usage error" test $? -eq 2
"$cli" --home "$home" export PIExample.spi >/dev/null 2>&1
check "no folder is a usage error" test $? -eq 2

# A folder that cannot be made: nothing written, FILE as it was.
cp PIExample.spi before.spi
echo "not a folder" > blocked
"$cli" --home "$home" export PIExample.spi -o blocked/sub >/dev/null 2>blocked.err
check "unwritable folder fails with 1" test $? -eq 1
check "the message names the folder" grep -q "blocked" blocked.err
check "FILE unchanged after a failed export" cmp -s PIExample.spi before.spi

# A summary of a folder: a row per inventory, a row with its message for a file that is
# not one, and every file as it was.
mkdir many
cp PIExample.spi PSExample.sps many/
echo "not an inventory" > many/junk.spi
before=$(md5sum many/* | md5sum)
"$cli" --home "$home" summary many -o summary.csv >/dev/null 2>&1
check "summary succeeds" test $? -eq 0
check "summary has a row per file" test "$(wc -l < summary.csv)" -eq 4
check "the unusable file's row says why" grep -q "junk.spi,.*not a database" summary.csv
check "summary leaves the files as they were" test "$(md5sum many/* | md5sum)" = "$before"
"$cli" --home "$home" summary many >/dev/null 2>&1
check "summary without -o is a usage error" test $? -eq 2
exit $fail
