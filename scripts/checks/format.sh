#!/usr/bin/env bash
# Every C++ file in the repository, new ones not yet added included, must match the repository's
# .clang-format (clang-format 14, Debian's).
set -euo pipefail
cd "$(dirname "$0")/../.."
unformatted=()
while IFS= read -r -d '' file; do
  clang-format --style=file "$file" | cmp -s - "$file" || unformatted+=("$file")
done < <(git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h')
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "files that differ from .clang-format (run: clang-format -i FILE):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "format ok"
