#!/usr/bin/env bash
# sorrelby-cli compare on copies of the planar example: paired over remeasured plots,
# Welch when asked, plots in one inventory only left out and named, layout changes told,
# and neither file changed.
set -u
cli=$1
programDir=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for f in MasterInv.Mdb LUInvent.mdb photo.mdb PIExample.spi; do cp "$programDir/$f" "$home/"; done
export SORRELBY_HOME=$home SORRELBY_SETTINGS=$home/settings.ini
fail() { echo "FAIL: $*"; exit 1; }
cp "$home/PIExample.spi" "$home/before.spi"

# Every plot's first duff point 1 in. deeper: each plot's duff depth (the mean of two
# points) is 0.5 in. deeper, every other figure the same.
cp "$home/before.spi" "$home/after.spi"
sqlite3 "$home/after.spi" "UPDATE Plot SET DuffDepth1 = DuffDepth1 + 1"
sum=$(md5sum < "$home/after.spi")
"$cli" compare --json "$home/before.spi" "$home/after.spi" > "$home/out.json" || fail "compare exited $?"
[ "$(md5sum < "$home/after.spi")" = "$sum" ] || fail "compare changed the after file"
python3 - "$home/out.json" <<'PY' || fail "the paired comparison is wrong"
import json, sys
c = json.load(open(sys.argv[1]))
assert c["method"] == "paired" and c["matchedPlots"] == 12 and c["cautions"] == [], c
f = {r["figure"]: r for r in c["figures"]}
assert abs(f["duffDepth"]["difference"] - 0.5) < 1e-9, f["duffDepth"]
assert f["plotTotal"]["difference"] == 0 and f["plotTotal"]["p"] is None, f["plotTotal"]
PY

# Plot 12 not remeasured and the 3 in. transects lengthened: plot 12 is left out and named,
# the layout change is told.
cp "$home/before.spi" "$home/later.spi"
sqlite3 "$home/later.spi" "DELETE FROM Plot WHERE PlotNumber = 12; UPDATE InventoryArea SET TrnsLen3 = TrnsLen3 * 2"
"$cli" compare "$home/before.spi" "$home/later.spi" > "$home/out" || fail "compare of a shorter inventory exited $?"
grep -q "paired: 11 plots matched by plot number" "$home/out" || fail "the matched plots were not counted"
grep -q "Left out, before only: plots 12" "$home/out" || fail "the plot in one inventory only was not named"
grep -q "Caution: The transect lengths differ" "$home/out" || fail "the longer transects were not told"

# Asked for independent samples, the same inventory twice differs by 0 with p = 1.
"$cli" compare --independent --json "$home/before.spi" "$home/before.spi" > "$home/same.json" || fail "compare --independent exited $?"
python3 - "$home/same.json" <<'PY' || fail "the Welch comparison of equal inventories is wrong"
import json, sys
c = json.load(open(sys.argv[1]))
assert c["method"] == "welch", c["method"]
total = next(r for r in c["figures"] if r["figure"] == "plotTotal")
assert total["difference"] == 0 and abs(total["p"] - 1) < 1e-12, total
PY

"$cli" compare "$home/before.spi" > /dev/null 2>&1
[ $? -eq 2 ] || fail "compare with one inventory was not a usage error"
echo "compare cli ok"
