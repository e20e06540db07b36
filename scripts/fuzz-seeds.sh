#!/usr/bin/env bash
# Seed corpus for the fuzz targets: BIN is a program folder (MasterInv.Mdb, the examples,
# sorrelby-cli); OUT gets inventory/ (the examples, the template, an older structure) and
# report/ (the three reports written from the examples, and the hand-written fixtures) and
# book/ (the photo tables of the demonstration books, and one as a book folder holds it).
set -euo pipefail
bin=$1; out=$2
rm -rf "$out"; mkdir -p "$out/inventory" "$out/report" "$out/book"
cp "$bin/PIExample.spi" "$bin/PSExample.sps" "$bin/MasterInv.Mdb" "$out/inventory/"
cp "$bin/PIExample.spi" "$out/inventory/older.spi"
sqlite3 "$out/inventory/older.spi" "UPDATE DBinformation SET TableStructureVersion = '2.1'; VACUUM;"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp "$bin/MasterInv.Mdb" "$bin/LUInvent.mdb" "$bin/photo.mdb" "$bin/PIExample.spi" "$bin/PSExample.sps" "$work/"
export SORRELBY_HOME=$work SORRELBY_SETTINGS=$work/settings.ini
"$bin/sorrelby-cli" report "$work/PIExample.spi" --type loading -o "$out/report/loading.rtf" >/dev/null
"$bin/sorrelby-cli" report "$work/PIExample.spi" --type inputs -o "$out/report/inputs.rtf" >/dev/null
"$bin/sorrelby-cli" report "$work/PSExample.sps" --type photo -o "$out/report/photo.rtf" >/dev/null
for f in tests/report/golden/*.rtf; do [ -f "$f" ] && cp "$f" "$out/report/"; done
printf '{\\rtf1{\\fonttbl{\\f0\\fmodern Courier New;}}{\\colortbl;\\red0\\green0\\blue0;}\\margl720 \\f0\\fs20 a\\b b\\b0\\par\\page\\u8364?\\'"'"'e9}' > "$out/report/small.rtf"
cp data/photo-series/*.csv "$out/book/"
printf 'BookLabel,GroupLabel,PhotoLabel,PhotoPic,DataPic,TonsPerAcreBreak1,TonsPerAcreBreak2,TonsPerAcreBreak3,TonsPerAcreBreak4,TonsPerAcreBreak5,TonsPerAcreBreak6,TonsPerAcreBreak7,Oto3FL,TotalFL,AverageDuffDepth,AverageFuelbedDepth,VegType,Activity\nTB-1,1,"TB-1 1A",1a.jpg,,0.1,0.5,1,2,1,0,0,1.6,4.6,0.8,2.1,pine,natural\n' > "$out/book/folder-photos.csv"
echo "seeds: $(ls "$out/inventory" | wc -l) inventories, $(ls "$out/report" | wc -l) reports, $(ls "$out/book" | wc -l) book tables"
