#!/usr/bin/env bash
# A saved report opened in a word processor shows the pages the program prints: LibreOffice
# turns each report into a PDF of exactly as many pages as the report has (form feeds), for
# a one-page report, a 70-plot report and a report with long notes.
set -u
cli=$1; bin=$2
soffice=$(command -v soffice || true)
if [ -z "$soffice" ]; then echo "soffice not installed: skipped"; exit 77; fi
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/pdf"
cp "$bin"/MasterInv.Mdb "$bin"/LUInvent.mdb "$bin"/photo.mdb "$work/home/"
cp "$bin"/PIExample.spi "$work/one.spi"
cp "$bin"/PIExample.spi "$work/seventy.spi"
cp "$bin"/PSExample.sps "$work/notes.sps"
fail() { echo "FAIL: $*"; exit 1; }
run() { "$cli" --home "$work/home" "$@"; }

# 70 plots: the example's 12 copied until there are 70, numbered on.
sqlite3 "$work/seventy.spi" "
  WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 5)
  INSERT INTO Plot (PlotNumber, TrnsSlope, FuelBedDepth1, FuelBedDepth2, FuelBedDepth3, DuffDepth1, DuffDepth2,
                    ParticleCount0_25, ParticleCount25_1, ParticleCount1_3)
  SELECT PlotNumber + 100 * k, TrnsSlope, FuelBedDepth1, FuelBedDepth2, FuelBedDepth3, DuffDepth1, DuffDepth2,
         ParticleCount0_25, ParticleCount25_1, ParticleCount1_3 FROM Plot, n;
  DELETE FROM Plot WHERE ID IN (SELECT ID FROM Plot ORDER BY ID DESC LIMIT (SELECT COUNT(*) - 70 FROM Plot));" ||
  fail "making 70 plots"
[ "$(sqlite3 "$work/seventy.spi" 'SELECT COUNT(*) FROM Plot')" = 70 ] || fail "70 plots"
# 10 kB of notes.
notes=$(for i in $(seq 1 200); do printf 'Heavy slash along the skid trail near stake %d. ' "$i"; done)
sqlite3 "$work/notes.sps" "UPDATE InventoryArea SET Notes = '$notes'" || fail "notes"

run report "$work/one.spi" --type loading -o "$work/one.rtf" >/dev/null || fail "one-page report"
run report "$work/seventy.spi" --type loading -o "$work/seventy.rtf" >/dev/null || fail "70-plot report"
run report "$work/notes.sps" --type photo -o "$work/notes.rtf" >/dev/null || fail "notes report"

HOME="$work" timeout 280 "$soffice" --headless --norestore --convert-to pdf --outdir "$work/pdf" \
  "$work/one.rtf" "$work/seventy.rtf" "$work/notes.rtf" >/dev/null 2>&1 || fail "soffice could not convert"
for r in one seventy notes; do
  want=$(tr -cd '\f' < "$work/$r.rtf" | wc -c)
  got=$(pdfinfo "$work/pdf/$r.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
  [ "$got" = "$want" ] || fail "$r: LibreOffice shows $got pages, the report has $want"
  echo "$r: $want pages"
done
[ "$(tr -cd '\f' < "$work/one.rtf" | wc -c)" = 1 ] || fail "the example is a one-page report"
echo ok
