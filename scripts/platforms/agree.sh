#!/usr/bin/env bash
# Feeds the same generated answer lines to the batch tools of the four
# builds (build-x87, build-soft, build-aarch64, build-windows) and fails
# unless their --json outputs and exit statuses are those of x87, byte for
# byte; the Windows tool also reads them from standard input. Under a Wine
# server the caller has started (WINEPREFIX set).
#   scripts/platforms/agree.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
work=$root/build-agree lines=100000 failed=0

tool() {
  case $1 in
    windows) echo "$root/build-windows/tools/batch/morbane-batch.exe" ;;
    *) echo "$root/build-$1/tools/batch/morbane-batch" ;;
  esac
}

# Runs one target's batch tool, in the C locale (a "." for the decimal
# separator), under its emulator where it needs one.
run_tool() {
  local name=$1
  shift
  case $name in
    aarch64) LC_ALL=C qemu-aarch64 -L /usr/aarch64-linux-gnu "$(tool aarch64)" "$@" ;;
    windows) LC_ALL=C /usr/lib/wine/wine64 "$(tool windows)" "$@" ;;
    *) LC_ALL=C "$(tool "$name")" "$@" ;;
  esac
}

# Says where two outputs first differ: the line number and both lines.
first_difference() {
  local expected=$1 actual=$2 said line
  said=$(cmp "$expected" "$actual" 2>&1 || true)
  line=$(echo "$said" | grep -oE 'line [0-9]+' | head -n 1 | cut -d' ' -f2 || true)
  line=${line:-0}
  # "EOF on FILE after byte N, line M": FILE ends after M whole lines.
  case $said in *EOF*) line=$((line + 1)) ;; esac
  echo "  first difference at line $line:"
  echo "  $(basename "$expected"): $(sed -n "${line}p" "$expected")"
  echo "  $(basename "$actual"): $(sed -n "${line}p" "$actual")"
}

mkdir -p "$work"
"$root/build-x87/tests/platforms/morbane-answer-lines" "$lines" >"$work/answers.txt"
echo "$(wc -l <"$work/answers.txt") answer lines"
for name in x87 soft aarch64 windows; do
  status=0
  run_tool "$name" --json "$work/answers.txt" >"$work/$name.jsonl" || status=$?
  echo "$name: exit status $status, $(wc -l <"$work/$name.jsonl") lines"
  echo "$status" >"$work/$name.status"
done
# The Windows tool once more, reading standard input.
run_tool windows --json <"$work/answers.txt" >"$work/windows-stdin.jsonl" || true
for name in soft aarch64 windows windows-stdin; do
  if cmp -s "$work/x87.jsonl" "$work/$name.jsonl"; then
    echo "$name: the same as x87"
  else
    echo "$name: DIFFERS from x87"
    first_difference "$work/x87.jsonl" "$work/$name.jsonl"
    failed=1
  fi
done
for name in soft aarch64 windows; do
  if ! cmp -s "$work/x87.status" "$work/$name.status"; then
    echo "$name: exit status $(cat "$work/$name.status"), x87's $(cat "$work/x87.status")"
    failed=1
  fi
done
exit $failed
