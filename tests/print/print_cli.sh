#!/usr/bin/env bash
# sorrelby-print: every report and both graph sets of the example inventories as one PDF
# each, with no display; stale results calculated and saved first; exit codes as sorrelby-cli.
set -u
prt=$1; cli=$2; bin=$3
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
cp "$bin"/MasterInv.Mdb "$bin"/LUInvent.mdb "$bin"/photo.mdb "$work/home/"
cp "$bin"/PIExample.spi "$bin"/PSExample.sps "$work/"
fail() { echo "FAIL: $*"; exit 1; }
run() { env -u DISPLAY -u QT_QPA_PLATFORM "$prt" --home "$work/home" "$@"; }
pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}'; }
sql() { sqlite3 "$1" "$2"; }

"$prt" --help | grep -q 'sorrelby-print \[--home DIR\] graphs FILE' || fail "--help"
"$prt" --version | grep -Eq '^sorrelby-print [0-9]+\.[0-9]+' || fail "--version"

# The input report needs no results; the PDF holds as many pages as the report has.
out=$(run report "$work/PIExample.spi" --type inputs -o "$work/inputs.pdf") || fail "inputs exit $?"
[ "$(sql "$work/PIExample.spi" 'SELECT tpatotal IS NULL FROM InventoryArea')" = 1 ] || fail "inputs calculated"
"$cli" --home "$work/home" report "$work/PIExample.spi" --type inputs -o "$work/inputs.rtf" >/dev/null || fail "cli inputs"
want=$(tr -cd '\f' < "$work/inputs.rtf" | wc -c)
[ "$(pages "$work/inputs.pdf")" = "$want" ] || fail "inputs: $(pages "$work/inputs.pdf") pages, report has $want"
[ "$out" = "Report printed to $work/inputs.pdf ($want page$([ "$want" = 1 ] || echo s))" ] || fail "inputs output: $out"
pdftotext -layout "$work/inputs.pdf" - | grep -q 'Sorrelby - Planar Intercept Input Data' || fail "inputs title"

# The paper is the locale's unless --paper says otherwise; the PDF names the printout, the
# site and the program.
cp "$bin"/PIExample.spi "$work/paper.spi"
LC_ALL=en_US.UTF-8 run report "$work/paper.spi" --type inputs -o "$work/us.pdf" >/dev/null 2>&1 || fail "us exit"
info=$(pdfinfo "$work/us.pdf")
grep -q '^Page size:.*(letter)' <<<"$info" || fail "a US locale must print on Letter: $info"
grep -q '^Title: *Sorrelby - Planar Intercept Input Data - Bear Creek Unit 4$' <<<"$info" || fail "PDF title: $info"
grep -Eq '^Creator: *Sorrelby [0-9]+\.[0-9]+' <<<"$info" || fail "PDF creator: $info"
LC_ALL=de_DE.UTF-8 run graphs "$work/paper.spi" --type stats -o "$work/de.pdf" >/dev/null 2>&1 || fail "de exit"
info=$(pdfinfo "$work/de.pdf")
grep -q '^Page size:.*(A4)' <<<"$info" || fail "a German locale must print on A4: $info"
grep -q '^Title: *Sorrelby -- Statistical Graphs - Bear Creek Unit 4$' <<<"$info" || fail "graphs PDF title: $info"
LC_ALL=de_DE.UTF-8 run report "$work/paper.spi" --type inputs --paper letter -o "$work/l.pdf" >/dev/null 2>&1 ||
  fail "--paper letter exit"
pdfinfo "$work/l.pdf" | grep -q '^Page size:.*(letter)' || fail "--paper letter"
# Started from a shell without a desktop session, it prints no toolkit warnings.
err=$(env -u XDG_RUNTIME_DIR -u DISPLAY -u QT_QPA_PLATFORM "$prt" --home "$work/home" report "$work/paper.spi" \
  --type inputs -o "$work/quiet.pdf" 2>&1 >/dev/null) || fail "quiet exit"
[ -z "$err" ] || fail "warnings without XDG_RUNTIME_DIR: $err"
run report "$work/paper.spi" --type inputs --paper legal -o "$work/x.pdf" 2>/dev/null; [ $? -eq 2 ] ||
  fail "--paper legal must exit 2"

# Stale results are calculated and saved into the file before a loading report or graphs.
run report "$work/PIExample.spi" --type loading -o "$work/loading.pdf" >/dev/null || fail "loading exit $?"
[ "$(sql "$work/PIExample.spi" 'SELECT tpatotal > 0 FROM InventoryArea')" = 1 ] || fail "loading results not saved"
pdftotext -layout "$work/loading.pdf" - | grep -q 'Species Delineation:' || fail "loading species section"
run report "$work/PSExample.sps" --type photo -o "$work/photo.pdf" >/dev/null || fail "photo exit $?"
pdftotext -layout "$work/photo.pdf" - | grep -q 'Sorrelby - Photo Series Loading' || fail "photo title"

out=$(run graphs "$work/PSExample.sps" --type loading -o "$work/graphs.pdf") || fail "graphs exit $?"
[ "$out" = "Graphs printed to $work/graphs.pdf (2 pages)" ] || fail "graphs output: $out"
[ "$(pages "$work/graphs.pdf")" = 2 ] || fail "loading graphs pages"
run graphs "$work/PIExample.spi" --type stats -o "$work/stats.pdf" >/dev/null || fail "stats exit $?"
[ "$(pages "$work/stats.pdf")" = 1 ] || fail "statistical graphs pages"
text=$(pdftotext -layout "$work/stats.pdf" -)
grep -q 'Sorrelby -- Statistical Graphs' <<<"$text" || fail "stats title"
grep -q 'Standard Deviation' <<<"$text" || fail "stats chart titles: $text"
grep -q '/Subtype */Image' "$work/stats.pdf" && fail "charts must be vectors, not pictures"

# Usage errors exit 2 and write nothing.
run report "$work/PIExample.spi" --type photo -o "$work/x.pdf" 2>/dev/null; [ $? -eq 2 ] || fail "photo of .spi must exit 2"
run graphs "$work/PIExample.spi" --type pie -o "$work/x.pdf" 2>/dev/null; [ $? -eq 2 ] || fail "unknown graphs must exit 2"
run report "$work/PIExample.spi" --type loading 2>/dev/null; [ $? -eq 2 ] || fail "missing -o must exit 2"
run 2>/dev/null; [ $? -eq 2 ] || fail "no arguments must exit 2"
[ ! -e "$work/x.pdf" ] || fail "a refused request wrote a file"

# Validation problems exit 3; files that cannot be used exit 1.
"$cli" --home "$work/home" new --spi "$work/empty.spi" >/dev/null || fail "new"
err=$(run graphs "$work/empty.spi" --type loading -o "$work/e.pdf" 2>&1 >/dev/null); [ $? -eq 3 ] || fail "validation must exit 3"
grep -q 'No Plots Entered' <<<"$err" || fail "validation message: $err"
[ ! -e "$work/e.pdf" ] || fail "validation problems wrote a file"
run report "$work/missing.spi" --type inputs -o "$work/m.pdf" 2>/dev/null; [ $? -eq 1 ] || fail "missing file must exit 1"
err=$(run report "$work/PIExample.spi" --type inputs -o "$work/no such folder/r.pdf" 2>&1); [ $? -eq 1 ] || fail "unwritable -o must exit 1"
grep -q "no such folder/r.pdf" <<<"$err" || fail "unwritable -o message: $err"
# A loading printout that cannot be written saves no results: the file stays as it was.
cp "$bin"/PIExample.spi "$work/fresh.spi"
run graphs "$work/fresh.spi" --type stats -o "$work/no such folder/g.pdf" 2>/dev/null; [ $? -eq 1 ] || fail "unwritable graphs must exit 1"
[ "$(sql "$work/fresh.spi" 'SELECT tpatotal IS NULL FROM InventoryArea')" = 1 ] || fail "a failed printout saved results"
echo ok
