#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every character of the sample entry file has a glyph in a face of the fonts
# the package depends on, so that nothing of it shows as boxes on a system
# with only those.
#   sample_fonts_test.sh SAMPLE PACKAGE...
set -euo pipefail
sample="$1"
shift
fail() { echo "FAIL [sample-fonts]: $*" >&2; exit 1; }

files="$(dpkg -L "$@" | grep -E '\.(ttf|otf)$')" || fail "no font files in $*"
missing=""
while read -r code; do
    # fontconfig's charset query: every installed face that has the character.
    if ! grep -qxFf <(fc-list --format='%{file}\n' ":charset=$code") <<<"$files"; then
        missing+=" U+$code"
    fi
done < <(python3 -c '
import sys
text = open(sys.argv[1], "rb").read().decode("utf-8")
for code in sorted({ord(c) for c in text if ord(c) >= 0x20}):
    print(f"{code:04X}")
' "$sample")
[ -z "$missing" ] || fail "no face of $* has$missing"
echo "PASS [sample-fonts]"
