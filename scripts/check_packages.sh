#!/usr/bin/env bash
# Checks that every CMake package configuration a configured build found under /usr comes from a package
# that scripts/dependencies.sh installs, or from one that such a package depends on (followed
# recursively). A configuration from anywhere else was installed by hand on this machine, and a new
# machine would fail to configure. Reads dpkg's own records, so it works where apt's lists were never
# downloaded.
#   scripts/check_packages.sh BUILD_DIR [PACKAGE ...]   (the packages default to the installed list)
set -euo pipefail

build_dir=${1:?usage: check_packages.sh BUILD_DIR [PACKAGE ...]}
shift
if [ $# -gt 0 ]; then
  listed=("$@")
else
  source "$(dirname "$0")/dependencies.sh"
  listed=("${PNJ_PACKAGES[@]}")
fi

cache="$build_dir/CMakeCache.txt"
[ -f "$cache" ] || { echo "check_packages: no $cache; configure first" >&2; exit 2; }

# Every installed package's dependencies and what it provides, in one query; the closure is computed
# from that table.
closure=$(
  dpkg-query -W -f='${Package}\t${Status}\t${Pre-Depends}, ${Depends}\t${Provides}\n' |
    awk -F'\t' -v listed="${listed[*]}" '
      function bare(name) { sub(/^[ \t]+/, "", name); sub(/[ \t(].*$/, "", name); sub(/:.*$/, "", name); return name }
      $2 ~ /install ok installed/ {
        installed[$1] = 1
        deps[$1] = $3
        n = split($4, provided, ",")
        for (i = 1; i <= n; ++i) { p = bare(provided[i]); if (p != "") providers[p] = providers[p] " " $1 }
      }
      END {
        n = split(listed, queue, " ")
        for (i = 1; i <= n; ++i) seen[queue[i]] = 1
        for (head = 1; head <= n; ++head) {
          m = split(deps[queue[head]], groups, ",")
          for (g = 1; g <= m; ++g) {
            # Every installed alternative counts: any of them may be the one that satisfies it.
            k = split(groups[g], alternatives, "|")
            for (a = 1; a <= k; ++a) {
              name = bare(alternatives[a])
              if (name == "") continue
              candidates = (name in installed) ? name : ""
              if (name in providers) candidates = candidates providers[name]
              c = split(candidates, found, " ")
              for (j = 1; j <= c; ++j) if (!(found[j] in seen)) { seen[found[j]] = 1; queue[++n] = found[j] }
            }
          }
        }
        for (name in seen) print name
      }')

mapfile -t dirs < <(grep -E '^[A-Za-z0-9_]+_DIR:PATH=/usr/' "$cache" | cut -d= -f2- | sort -u)
configs=()
for dir in "${dirs[@]}"; do
  for file in "$dir"/*Config.cmake "$dir"/*-config.cmake; do
    [ -f "$file" ] && { configs+=("$file"); break; }
  done
done
[ ${#configs[@]} -eq 0 ] && exit 0

status=0
owned=()
while IFS= read -r line; do
  package=${line%%: *}
  package=${package%%:*}
  file=${line#*: }
  owned+=("$file")
  if ! grep -qxF "$package" <<<"$closure"; then
    echo "check_packages: $file comes from the package $package, which scripts/dependencies.sh does not" \
      "install (nor does any package it installs depend on it): add $package to PNJ_PACKAGES." >&2
    status=1
  fi
done < <(dpkg -S "${configs[@]}" 2>/dev/null | grep -v '^diversion ')
for file in "${configs[@]}"; do
  if ! printf '%s\n' "${owned[@]}" | grep -qxF "$file"; then
    echo "check_packages: $file belongs to no Debian package (installed by hand?); a new machine will not" \
      "have it." >&2
    status=1
  fi
done
exit $status
