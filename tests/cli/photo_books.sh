#!/usr/bin/env bash
# The book manager's commands and new photo series inventories from the command line: a
# book folder installed with albumtool becomes the book of a single-book inventory.
set -u
cli=$1; album=$2; bin=$3
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
cp "$bin"/MasterInv.Mdb "$bin"/LUInvent.mdb "$bin"/photo.mdb "$work/home/"
fail() { echo "FAIL: $*"; exit 1; }
sq() { sqlite3 -separator '|' "$@"; }

# A book folder whose label holds a quote; its breaks 7.5, 15, 0.
book="$work/book"; mkdir "$book"
printf 'BookLabel,BookDescription,BreakInches4,BreakInches5,BreakInches6\n"O'"'"'Hara ""X""",Test book,7.5,15,0\n' > "$book/book.csv"
printf '%s\n' 'BookLabel,GroupLabel,PhotoLabel,PhotoPic,DataPic,TonsPerAcreBreak1,TonsPerAcreBreak2,TonsPerAcreBreak3,TonsPerAcreBreak4,TonsPerAcreBreak5,TonsPerAcreBreak6,TonsPerAcreBreak7,Oto3FL,TotalFL,AverageDuffDepth,AverageFuelbedDepth,VegType,Activity' \
  '"O'"'"'Hara ""X""",1,1A,1a.jpg,1a.png,0.1,0.2,0.3,1,2,0,0,0.6,3.6,1,2,pine,natural' > "$book/photos.csv"
echo jpg > "$book/1a.jpg"

label="O'Hara \"X\""
"$album" --home "$work/home" --install "$book" 2>"$work/err"; [ $? -eq 3 ] || fail "a missing image must exit 3"
grep -q "1a.png is missing" "$work/err" || fail "missing image not named: $(cat "$work/err")"
echo png > "$book/1a.png"
"$album" --home "$work/home" --install "$book" >/dev/null || fail "install exit $?"
[ -f "$work/home/PhotoImages/$label/1a.png" ] || fail "images not copied"
"$album" --home "$work/home" --list | grep -q "^$label	1 photos	Test book" || fail "list: $("$album" --home "$work/home" --list)"
"$album" --home "$work/home" --install "$book" 2>/dev/null; [ $? -eq 1 ] || fail "installing twice must exit 1"
"$album" --home "$work/home" --install "$book" --replace >/dev/null || fail "replace exit $?"
"$album" --home "$work/home" --bogus 2>/dev/null; [ $? -eq 2 ] || fail "usage error must exit 2"
"$album" --help | grep -q "usage: albumtool" || fail "--help"
"$album" --version | grep -q "^albumtool " || fail "--version"

run() { "$cli" --home "$work/home" "$@"; }
run new --sps "$work/one.sps" --book "$label" >/dev/null || fail "new --book exit $?"
[ "$(sq "$work/one.sps" 'SELECT InventoryType, BookLabel, LrgeBrk1, LrgeBrk2, LrgeBrk3 FROM InventoryArea')" = "SB|$label|7.5|15|0" ] \
  || fail "single book: $(sq "$work/one.sps" 'SELECT * FROM InventoryArea')"
run new --sps "$work/many.sps" --multiple-books >/dev/null || fail "new --multiple-books exit $?"
[ "$(sq "$work/many.sps" 'SELECT InventoryType, ifnull(BookLabel, "") FROM InventoryArea')" = "MB|" ] || fail "multiple books"
run new --sps "$work/none.sps" --book "No such book" 2>/dev/null; [ $? -eq 1 ] || fail "an unknown book must exit 1"
[ ! -e "$work/none.sps" ] || fail "an unknown book must write no file"
run new --sps "$work/x.sps" --book A --multiple-books 2>/dev/null; [ $? -eq 2 ] || fail "both options must exit 2"

"$album" --home "$work/home" --remove "$label" >/dev/null || fail "remove exit $?"
[ ! -e "$work/home/PhotoImages/$label" ] || fail "remove left the images"
"$album" --home "$work/home" --remove "$label" 2>/dev/null; [ $? -eq 1 ] || fail "removing twice must exit 1"
"$album" --home "$work/home" --photo-dir /media/disc >/dev/null || fail "photo-dir exit $?"
grep -q 'PhotoDir=.*/media/disc/' "$SORRELBY_SETTINGS" || fail "photo-dir not stored"
echo ok
