#!/usr/bin/env bash
# sorrelby-cli summary --stratified over two copies of the photo series example, the
# expected figures worked here from the plots' photo loadings (inputs, not results) with the
# stratified estimators (Cochran 1977, Sampling Techniques, ch. 5; Satterthwaite's degrees
# of freedom); and an inventory without acres refused by name.
set -u
cli=$1
programDir=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for f in MasterInv.Mdb LUInvent.mdb photo.mdb PSExample.sps; do cp "$programDir/$f" "$home/"; done
export SORRELBY_HOME=$home SORRELBY_SETTINGS=$home/settings.ini
fail() { echo "FAIL: $*"; exit 1; }

cp "$home/PSExample.sps" "$home/north.sps"
cp "$home/PSExample.sps" "$home/south.sps"
sqlite3 "$home/north.sps" "UPDATE InventoryArea SET Acres = 30"
sqlite3 "$home/south.sps" "UPDATE InventoryArea SET Acres = 10; DELETE FROM Plot WHERE rowid > (SELECT min(rowid) + 2 FROM Plot)"
sums=$(md5sum "$home/north.sps" "$home/south.sps")
"$cli" summary --stratified --json "$home/north.sps" "$home/south.sps" > "$home/out.json" || fail "summary --stratified exited $?"
[ "$(md5sum "$home/north.sps" "$home/south.sps")" = "$sums" ] || fail "the estimate changed an inventory"
totals() { sqlite3 "$1" "SELECT TPABrk1+TPABrk2+TPABrk3+TPABrk4+TPABrk5+TPABrk6+TPABrk7 FROM Plot ORDER BY rowid" | paste -sd,; }
python3 - "$home/out.json" "$(totals "$home/north.sps")" "$(totals "$home/south.sps")" <<'PY' || fail "the stratified estimate is wrong"
import json, math, sys
out = json.load(open(sys.argv[1]))
strata = [(30.0, [float(x) for x in sys.argv[2].split(",")]), (10.0, [float(x) for x in sys.argv[3].split(",")])]
area = sum(a for a, _ in strata)
mean = var = den = 0.0
for a, ys in strata:
    n = len(ys); m = sum(ys) / n; s2 = sum((y - m) ** 2 for y in ys) / (n - 1); w = a / area
    mean += w * m
    part = w * w * s2 / n
    var += part
    den += part * part / (n - 1)
total = next(f for f in out["figures"] if f["figure"] == "plotTotal")
assert abs(total["mean"] - mean) < 1e-9, (total["mean"], mean)
assert abs(total["stdErr"] - math.sqrt(var)) < 1e-9, (total["stdErr"], math.sqrt(var))
assert abs(total["degreesOfFreedom"] - var * var / den) < 1e-9, total["degreesOfFreedom"]
low, high = total["intervals"]["90"]
assert abs((low + high) / 2 - mean) < 1e-9 and high > low, (low, high)
assert out["acres"] == 40 and out["plots"] == 9, out
PY

# A stratum without acres has no weight: refused by name, nothing estimated.
sqlite3 "$home/south.sps" "UPDATE InventoryArea SET Acres = NULL"
"$cli" summary --stratified "$home/north.sps" "$home/south.sps" > "$home/out" 2> "$home/err"
[ $? -eq 1 ] || fail "an inventory without acres was not refused"
grep -q "south.sps gives no acres" "$home/err" || fail "the inventory without acres was not named"
[ ! -s "$home/out" ] || fail "an estimate was printed without every stratum"
echo "stratified cli ok"
