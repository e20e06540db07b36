#!/usr/bin/env bash
# sorrelby-print never leaves a cut or emptied PDF: a full disk is an error that keeps the
# earlier PDF, and a run killed at any moment leaves the earlier PDF or the new one whole.
set -u
prt=$1; bin=$2
work=$(mktemp -d); trap 'umount "$work/full" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/home" "$work/full"
cp "$bin"/MasterInv.Mdb "$bin"/LUInvent.mdb "$bin"/photo.mdb "$work/home/"
cp "$bin"/PIExample.spi "$work/"
fail() { echo "FAIL: $*"; exit 1; }
run() { env -u DISPLAY -u QT_QPA_PLATFORM "$prt" --home "$work/home" "$@"; }
whole() { pdfinfo "$1" >/dev/null 2>&1 && tail -c 64 "$1" | grep -q '%%EOF'; }

run report "$work/PIExample.spi" --type inputs -o "$work/earlier.pdf" >/dev/null || fail "first printout exit $?"
whole "$work/earlier.pdf" || fail "first printout is not a whole PDF"

# A disk with room for the earlier PDF but not for a second one beside it. Mounted in a
# namespace of its own, so that no one else sees it; without one the case cannot be made.
export FULL=$work/full EARLIER=$work/earlier.pdf
if unshare -rm true 2>/dev/null; then
  for what in "report $work/PIExample.spi --type inputs" "graphs $work/PIExample.spi --type stats"; do
    out=$(unshare -rm bash -c '
      mount -t tmpfs -o size=$(( $(stat -c %s "$EARLIER") / 1024 + 8 ))k tmpfs "$FULL" || exit 99
      cp "$EARLIER" "$FULL/out.pdf"
      "$@"; rc=$?
      cmp -s "$EARLIER" "$FULL/out.pdf" || echo "CHANGED"
      echo "LEFT: $(ls -A "$FULL" | tr "\n" " ")"; exit $rc' \
      _ env -u DISPLAY -u QT_QPA_PLATFORM "$prt" --home "$work/home" $what -o "$FULL/out.pdf" 2>&1)
    rc=$?
    [ $rc -eq 99 ] && { echo "no small file system could be mounted; full disk not tried"; break; }
    [ $rc -eq 1 ] || fail "$what on a full disk exited $rc: $out"
    grep -q "$FULL/out.pdf" <<<"$out" || fail "$what on a full disk: the message names no file: $out"
    ! grep -q "CHANGED" <<<"$out" || fail "$what on a full disk changed the earlier PDF: $out"
    grep -qx "LEFT: out.pdf " <<<"$out" || fail "$what on a full disk left other files or none: $out"
  done
else
  echo "no mount namespace; full disk not tried"
fi

# Killed anywhere in a printout: what is at -o is always a whole PDF.
cp "$work/earlier.pdf" "$work/out.pdf"
for i in $(seq 1 20); do
  # Started directly, not through a function, so that the kill reaches the program itself.
  env -u DISPLAY -u QT_QPA_PLATFORM "$prt" --home "$work/home" report "$work/PIExample.spi" --type loading \
    -o "$work/out.pdf" >/dev/null 2>&1 &
  pid=$!
  sleep "0.0$((RANDOM % 20))"
  kill -KILL $pid 2>/dev/null; wait $pid 2>/dev/null
  whole "$work/out.pdf" || fail "kill $i left a cut PDF ($(stat -c %s "$work/out.pdf") bytes)"
  sqlite3 "$work/PIExample.spi" "PRAGMA integrity_check" | grep -qx ok || fail "kill $i damaged the inventory"
done
echo ok
