# Shared by scripts/run and scripts/test: installs what is missing, builds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake g++ clang clang-format make qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation fonts-dejavu-core poppler-utils
          qt6-translations-l10n)

ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Mancano i pacchetti: ${missing[*]}" >&2
        echo "Installarli come root: apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installazione di: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# build DIR [cmake options...]
build() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)" -- --no-print-directory -s
}
