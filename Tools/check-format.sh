#!/usr/bin/env bash
# The format check, run by ctest as Format: every C++ file of the project must be left as it is
# by clang-format 14 and the repository's .clang-format. Prints the files that are not, then
# clang-format's own report of the lines. Fix a file with `clang-format -i <file>`.
#
#   Tools/check-format.sh [<source dir>]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Another major version formats some constructs differently, so only 14 is accepted.
clang_format=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null 2>&1 && "$candidate" --version | grep -q "version 14\."; then
    clang_format=$candidate
    break
  fi
done
if [ -z "$clang_format" ]; then
  echo "clang-format 14 not found; Tools/install-deps.sh installs it (Debian package clang-format)." >&2
  exit 1
fi

folders=(Source Tests Tools cmake/Pch)
# The tracked files in a clone, so nothing generated or left over is checked; every file of the
# folders otherwise (a tree unpacked from an archive).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  pathspecs=()
  for folder in "${folders[@]}"; do
    pathspecs+=("$folder/*.h" "$folder/*.cpp")
  done
  list() { git ls-files -z -- "${pathspecs[@]}"; }
else
  list() { find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0; }
fi

# A few hundred files a process and three processes at once: starting clang-format is what
# costs, and the machine is shared with the rest of the test run. Each process reports into a
# file of its own, so that their lines do not mix.
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
status=0
list | REPORTS=$reports xargs -0 -r -n 200 -P 3 \
  sh -c 'exec "$0" --dry-run --Werror "$@" 2>"$(mktemp "$REPORTS/batch.XXXXXX")"' "$clang_format" ||
  status=$?
report=$(cat "$reports"/batch.* 2>/dev/null || true)

if [ "$status" -ne 0 ]; then
  offenders=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error:' <<<"$report" | cut -d: -f1 | sort -u || true)
  if [ -z "$offenders" ]; then
    echo "clang-format failed:" >&2
    echo "$report" >&2
    exit 1
  fi
  echo "Not formatted as .clang-format says ($(wc -l <<<"$offenders") file(s)):" >&2
  sed 's/^/  /' <<<"$offenders" >&2
  echo >&2
  echo "$report" >&2
  exit 1
fi
echo "Every C++ file is formatted"
