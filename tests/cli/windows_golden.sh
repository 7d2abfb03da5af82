#!/usr/bin/env bash
# Runs the Windows command line (scripts/build_windows.sh DIR) under Wine on every golden table case of
# tests/cli/golden/MANIFEST and compares with the same recorded files: stdout, stderr and the exit status
# byte for byte apart from the CR LF line ends Windows writes, and the results file of --output exactly.
#   tests/cli/windows_golden.sh DIR
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 DIR" >&2; exit 2; }
dir=$(cd "$1" && pwd)
cli_tests=$(cd "$(dirname "$0")" && pwd)
exe=$dir/cli/pnjunction-sweep.exe
[ -f "$exe" ] || { echo "windows_golden: no $exe (run scripts/build_windows.sh $1)" >&2; exit 1; }

# The golden texts were recorded under the C locale (Japanese messages).
export LC_ALL=C
export WINEPREFIX=$dir/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The first start makes the prefix; a machine where Wine cannot start at all skips, and says so.
if ! timeout 300 wine "$exe" --help >/dev/null 2>&1 && ! timeout 60 wine cmd /c exit 0 >/dev/null 2>&1; then
  echo "windows_golden: SKIPPED, Wine cannot run programs on this machine" >&2
  exit 0
fi
# A new prefix goes on being set up after that first program has ended: wait until Wine is idle.
timeout 300 wineserver -w

work=$dir/golden-run
rm -rf "$work" && mkdir -p "$work"
failures=0 cases=0
while read -r name rest; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  args=()
  for word in $rest; do
    [[ "$word" == @* ]] && word=$cli_tests/${word#@}
    args+=("$word")
  done
  golden=$cli_tests/golden/$name
  cases=$((cases + 1))
  # The program is deterministic, but Wine now and then fails to start a process (no output, exit 1):
  # a case counts as different only when it differs on three runs in a row.
  for attempt in 1 2 3; do
    problems=()
    wine "$exe" "${args[@]}" >"$work/$name.out" 2>"$work/$name.err"
    status=$?
    sed 's/\r$//' "$work/$name.out" | cmp -s - "$golden/stdout" || problems+=("stdout differs")
    sed 's/\r$//' "$work/$name.err" | cmp -s - "$golden/stderr" || problems+=("stderr differs")
    [ "$status" = "$(cat "$golden/status")" ] || problems+=("exit status $status, recorded $(cat "$golden/status")")
    if [ -f "$golden/results.txt" ]; then
      rm -f "$work/$name.results.txt"
      wine "$exe" "${args[@]}" --output "$work/$name.results.txt" >/dev/null 2>&1
      cmp -s "$work/$name.results.txt" "$golden/results.txt" || problems+=("results.txt differs")
    fi
    [ ${#problems[@]} -eq 0 ] && break
    echo "windows_golden: $name: run $attempt: ${problems[*]}" >&2
  done
  for problem in "${problems[@]}"; do
    echo "windows_golden: $name: $problem" >&2
    failures=$((failures + 1))
  done
done <"$cli_tests/golden/MANIFEST"
echo "windows_golden: $cases cases, $failures differences"
[ "$failures" -eq 0 ] && [ "$cases" -gt 0 ]
