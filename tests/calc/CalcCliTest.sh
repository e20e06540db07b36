#!/usr/bin/env bash
# sorrelby-cli calc and validate on copies of the example inventories in a temporary
# program folder: exit codes, saved results, and a stopped run leaving the file alone.
set -u
cli=$1
programDir=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for f in MasterInv.Mdb LUInvent.mdb photo.mdb PIExample.spi PSExample.sps; do cp "$programDir/$f" "$home/"; done
export SORRELBY_HOME=$home SORRELBY_SETTINGS=$home/settings.ini
fail() { echo "FAIL: $*"; exit 1; }

"$cli" validate "$home/PIExample.spi" > "$home/out" || fail "validate of the example exited $?"
grep -q "Inventory OK" "$home/out" || fail "validate did not say Inventory OK"

"$cli" calc "$home/PIExample.spi" > "$home/out" || fail "calc of the planar example exited $?"
grep -q "Needles" "$home/out" || fail "calc printed no needle loading"
sqlite3 "$home/PIExample.spi" "SELECT tpatotal > 0 AND tpaneedles > 0 FROM InventoryArea" | grep -qx 1 \
  || fail "planar results were not saved into the file"

"$cli" calc --json "$home/PSExample.sps" > "$home/out.json" || fail "calc of the photo example exited $?"
grep -q '"plotTotal"' "$home/out.json" || fail "calc --json printed no plot total"
# Six plots whose totals are 16.3, 10.7, 2.6, 6.9, 10.7, 10.7: a mean of 9.65.
sqlite3 "$home/PSExample.sps" "SELECT round(tpatotal, 9) = 9.65 AND CFPATotal = 0 FROM InventoryArea" | grep -qx 1 \
  || fail "photo series results were not saved into the file"
# Their SD is sqrt(104.795 / 5) = 4.5781, SE 1.8690; t(5) at 95 % is 2.571: 4.845 to 14.455.
# CV 47.44 %: (1.2816 x 2.372)^2 = 9.2 -> 10; t(9) 1.383 -> 10.8 -> 11; t(10) 1.372 -> 10.6 -> 11.
python3 - "$home/out.json" <<'PY' || fail "calc --json gave wrong intervals or plots needed"
import json, sys
p = json.load(open(sys.argv[1]))["precision"]
total = next(f for f in p["figures"] if f["figure"] == "plotTotal")
low, high = total["intervals"]["95"]
assert abs(low - 4.845) < 0.005 and abs(high - 14.455) < 0.005, (low, high)
assert total["plotsNeeded"] == 11 and total["n"] == 6, total
assert p["sentence"] == "For 20 % error at 80 % confidence on the total loading you need about 11 plots; you have 6.", p["sentence"]
PY
"$cli" calc --target-error 0 "$home/PSExample.sps" > /dev/null 2> "$home/err" && fail "a target error of 0 was taken"
grep -q -- "--target-error must be a percent" "$home/err" || fail "a target error of 0 was not named"

# One plot on a book with a fractional break: no sampling error to print ("n/a", null in
# JSON), no volumes ("-"), the classes named by their bounds as the reports name them.
cp "$home/PSExample.sps" "$home/one.sps"
sqlite3 "$home/one.sps" "DELETE FROM Plot WHERE rowid > (SELECT min(rowid) FROM Plot);
  UPDATE InventoryArea SET LrgeBrk1 = 7.5, LrgeBrk2 = 15, LrgeBrk3 = 30"
"$cli" calc "$home/one.sps" > "$home/one.out" || fail "calc of one photo plot exited $?"
grep -Eq '^4: 3-7\.5 in\. +[0-9.]+ +- +- +n/a +n/a$' "$home/one.out" || fail "one plot: class 4 line is $(grep '^4:' "$home/one.out")"
grep -q '^5: 7.5-15 in\.' "$home/one.out" || fail "class 5 is not named 7.5-15 in."
grep -q '0\.000 *0\.00$' "$home/one.out" && fail "one plot printed a standard error of 0"
"$cli" calc --json "$home/one.sps" > "$home/one.json" || fail "calc --json of one photo plot exited $?"
grep -q '"stdErr": null' "$home/one.json" || fail "one plot: the standard error is not null in JSON"
grep -q '"stdErr": 0' "$home/one.json" && fail "one plot: a standard error of 0 in JSON"

# A photo without a duff depth is left out of the duff statistics, which say how many plots
# gave it: duff depths 1.2 and 1.0 of the first two plots and none for the third give a mean
# of 1.1.
cp "$home/PSExample.sps" "$home/depth.sps"
sqlite3 "$home/depth.sps" "DELETE FROM Plot WHERE rowid > (SELECT min(rowid) + 2 FROM Plot);
  UPDATE Plot SET DuffDepthAvg = NULL WHERE rowid = (SELECT max(rowid) FROM Plot)"
"$cli" calc "$home/depth.sps" > "$home/depth.out" || fail "calc with a missing depth exited $?"
grep -Eq '^Duff +1\.100 .* 2 of 3 plots$' "$home/depth.out" || fail "duff line is $(grep '^Duff' "$home/depth.out")"

# Rotten pieces: the split is printed and saved, and sound and rotten add up to the
# 3-inch-plus total.
cp "$home/PIExample.spi" "$home/rot.spi"
sqlite3 "$home/rot.spi" "UPDATE Material3Plus SET Rotten = -1 WHERE ID = (SELECT min(ID) FROM Material3Plus WHERE dia1 > 0)"
"$cli" calc --json "$home/rot.spi" > "$home/rot.json" || fail "calc of the rotten copy exited $?"
grep -q '"total3PlusRotten"' "$home/rot.json" || fail "calc --json printed no rotten loading"
sqlite3 "$home/rot.spi" "SELECT TPA3PlusRotten > 0 AND abs(TPA3PlusSound + TPA3PlusRotten - TotTPA3Plus) < 1e-9 FROM InventoryArea" \
  | grep -qx 1 || fail "the sound and rotten loadings were not saved or do not add up"
"$cli" calc "$home/rot.spi" | grep -q "3 in. and over, rotten" || fail "calc printed no rotten loading"

# A bad file: species 2 without species 1, no plots.
cp "$home/MasterInv.Mdb" "$home/bad.spi"
sqlite3 "$home/bad.spi" "UPDATE InventoryArea SET Species2 = 122, Species2Text = 'ponderosa pine', LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20"
"$cli" validate "$home/bad.spi" > "$home/out"
rc=$?
[ $rc -eq 3 ] || fail "validate of a bad file exited $rc, not 3"
grep -q "Gap in species 1 or 2" "$home/out" || fail "validate did not report the gap"
grep -q "No Plots Entered" "$home/out" || fail "validate did not report the missing plots"
"$cli" calc "$home/bad.spi" > /dev/null 2>&1
[ $? -eq 3 ] || fail "calc of a bad file did not stop at validation"

# A run that stops leaves the file as it was.
cp "$home/PIExample.spi" "$home/stop.spi"
sqlite3 "$home/stop.spi" "UPDATE Material3Plus SET Species = 'no such tree' WHERE ID = (SELECT min(ID) FROM Material3Plus WHERE dia1 > 0)"
before=$(sha256sum < "$home/stop.spi")
"$cli" calc "$home/stop.spi" > "$home/out" 2>&1
rc=$?
[ $rc -ne 0 ] || fail "calc with an unknown species succeeded"
grep -q "Invalid Species code" "$home/out" || fail "calc did not name the stop"
[ "$(sha256sum < "$home/stop.spi")" = "$before" ] || fail "a stopped run changed the file"
# A field the engine cannot find is a problem of the file, never "Inventory OK", and no
# statement text reaches the user.
cp "$home/PIExample.spi" "$home/broken.spi"
sqlite3 "$home/broken.spi" "ALTER TABLE Plot DROP COLUMN FuelBedDepth3"
"$cli" validate "$home/broken.spi" > "$home/out" 2>&1; rc=$?
[ $rc -eq 3 ] || fail "validate of a file without a field exited $rc: $(cat "$home/out")"
grep -q "FuelBedDepth3" "$home/out" && grep -q "Correct these in $home/broken.spi" "$home/out" \
  || fail "validate did not name the field and the file: $(cat "$home/out")"
! grep -q "SELECT\|Inventory OK" "$home/out" || fail "validate showed a statement or OK: $(cat "$home/out")"

# A negative depth is named by plot and field, and calc stops before saving.
cp "$home/PIExample.spi" "$home/negative.spi"
sqlite3 "$home/negative.spi" "UPDATE Plot SET DuffDepth1 = -2 WHERE PlotNumber = 3"
before=$(sha256sum < "$home/negative.spi")
"$cli" calc "$home/negative.spi" > "$home/out" 2>&1; rc=$?
[ $rc -eq 3 ] || fail "calc with a negative depth exited $rc"
grep -q "Plot 3, duff depth 1: -2 is negative" "$home/out" || fail "negative depth message: $(cat "$home/out")"
[ "$(sha256sum < "$home/negative.spi")" = "$before" ] || fail "a refused run changed the file"
# A plot number used twice is a warning: named after the errors, and the run goes on.
cp "$home/PIExample.spi" "$home/twice.spi"
sqlite3 "$home/twice.spi" "UPDATE Plot SET PlotNumber = 10 WHERE PlotNumber IN (2, 5)"
"$cli" validate "$home/twice.spi" > "$home/out" || fail "validate with a repeated plot number exited $?"
grep -qx -- "- Plot numbers repeated: 10" "$home/out" && grep -q "Inventory OK" "$home/out" \
  || fail "validate did not warn of the repeated number: $(cat "$home/out")"
"$cli" calc "$home/twice.spi" > "$home/out" 2> "$home/err" || fail "calc with a repeated plot number exited $?"
grep -qx -- "- Plot numbers repeated: 10" "$home/err" || fail "calc did not warn: $(cat "$home/err")"
grep -q "Needles" "$home/out" || fail "calc with a repeated plot number printed no results"
sqlite3 "$home/twice.spi" "UPDATE InventoryArea SET Species2 = 122, Species1 = NULL"
"$cli" validate "$home/twice.spi" > "$home/out"
sed -n '2,$p' "$home/out" | head -2 | tr '\n' '|' | grep -qx -- "- Fines Species Composition. Gap in species 1 or 2|- Plot numbers repeated: 10|" \
  || fail "the warning did not follow the errors: $(cat "$home/out")"

# validate finds whatever stops calc, with calc's own message: the whole calculation is
# part of the checks. Example | change | what calc's stop says.
while IFS='|' read -r example change stop; do
  copy=$home/stop.${example##*.}
  cp "$home/$example" "$copy"
  sqlite3 "$copy" "$change"
  "$cli" calc "$copy" > /dev/null 2> "$home/err"; rc=$?
  [ $rc -eq 1 ] && grep -qiF -- "$stop" "$home/err" || fail "calc after '$change' exited $rc: $(cat "$home/err")"
  said=$(sed -n 's/^Error: //p' "$home/err")
  "$cli" validate "$copy" > "$home/out" 2>&1; rc=$?
  [ $rc -eq 3 ] || fail "validate after '$change' exited $rc: $(cat "$home/out")"
  grep -qxF -- "-  $said" "$home/out" || fail "validate after '$change' did not say '$said': $(cat "$home/out")"
done <<'CASES'
PSExample.sps|DELETE FROM InventoryArea|The inventory has no site row.
PIExample.spi|UPDATE Material3Plus SET Species = 'no such tree' WHERE ID = (SELECT min(ID) FROM Material3Plus)|Invalid Species code: plot 1, 3"+ line "no such tree"
PIExample.spi|ALTER TABLE InventoryArea DROP COLUMN TPATotal|The results cannot be read or written (no such column: tpatotal): the file is damaged or is not an inventory
CASES
# The coefficient set: printed and given in JSON; --coefficients chooses another and keeps
# it in the file; an unknown name is a usage error that leaves the file alone.
measured="Measured secants (van Wagtendonk et al. 1996)"
brown="Brown 1974 (general)"
cp "$home/PIExample.spi" "$home/sets.spi"
"$cli" calc "$home/sets.spi" | grep -qx "Coefficients: $measured" || fail "calc did not name the set"
"$cli" calc --coefficients "brown 1974 (GENERAL)" --json "$home/sets.spi" > "$home/sets.json" \
  || fail "calc --coefficients exited $?"
grep -q "\"coefficients\": \"$brown\"" "$home/sets.json" || fail "calc --json did not name the set: $(cat "$home/sets.json")"
[ "$(sqlite3 "$home/sets.spi" "SELECT CoefficientSet || '|' || CalcCoefficientSet FROM InventoryArea")" = "$brown|$brown" ] \
  || fail "the chosen set was not kept in the file"
before=$(sha256sum < "$home/sets.spi")
"$cli" calc --coefficients "No such set" "$home/sets.spi" > "$home/out" 2>&1; rc=$?
[ $rc -eq 2 ] || fail "calc with an unknown set exited $rc"
grep -q 'no coefficient set "No such set"' "$home/out" || fail "unknown set message: $(cat "$home/out")"
[ "$(sha256sum < "$home/sets.spi")" = "$before" ] || fail "an unknown set changed the file"

# The user's own set: exported, changed, imported, listed, used and removed.
"$cli" coefficients list > "$home/out" || fail "coefficients list exited $?"
grep -qx "$brown  (delivered)" "$home/out" && grep -qx "$measured  (delivered)" "$home/out" \
  || fail "coefficients list: $(cat "$home/out")"
"$cli" coefficients export "$measured" -o "$home/set.csv" || fail "coefficients export exited $?"
[ "$(wc -l < "$home/set.csv")" -eq 27 ] || fail "the exported set has not one row per species"
sed 's/^15,white fir,[^,]*,/15,white fir,2.5,/' "$home/set.csv" > "$home/bad.csv"
"$cli" coefficients import "$home/bad.csv" --name "Ours" > "$home/out" 2>&1; rc=$?
[ $rc -eq 3 ] || fail "import of a faulty set exited $rc"
grep -q "bad.csv: line 12, column sg_0-0.24in: specific gravity 2.5 is outside 0.1 to 1.2" "$home/out" \
  || fail "import refusal: $(cat "$home/out")"
"$cli" coefficients import "$home/set.csv" --name "Ours" || fail "coefficients import exited $?"
"$cli" coefficients list | grep -qx "Ours  (own)" || fail "the imported set is not listed"
"$cli" calc --coefficients Ours "$home/sets.spi" | grep -qx "Coefficients: Ours" || fail "calc with the own set"
"$cli" coefficients import "$home/set.csv" --name "$brown" > "$home/out" 2>&1
[ $? -eq 3 ] || fail "a delivered set was replaced"
"$cli" coefficients remove "$brown" > "$home/out" 2>&1
[ $? -ne 0 ] || fail "a delivered set was removed"
"$cli" coefficients remove Ours || fail "coefficients remove exited $?"
"$cli" coefficients list | grep -q "^Ours" && fail "the removed set is still listed"
echo "calc cli: all checks passed"
