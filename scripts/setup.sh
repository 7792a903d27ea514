#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt (or in the lists given) that are not
# installed yet. Safe to run again: with everything present it installs nothing and does not
# touch apt.
#   scripts/setup.sh [LIST...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$@")
if ((${#lists[@]} == 0)); then
    lists=("$here/packages.txt")
fi

missing=()
for list in "${lists[@]}"; do
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < "$list"
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
# Several checkouts may set up at once; apt takes one at a time.
exec 9>/tmp/skarnel-setup.lock
flock 9
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
