# Shared by scripts/run and scripts/test: installs what is missing, builds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake g++ clang clang-format clang-tidy make qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation fonts-dejavu-core poppler-utils
          qt6-translations-l10n)

ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        echo "Pacchetti necessari: presenti."
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "Mancano i pacchetti: ${missing[*]}" >&2
        echo "Installarli come root: apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    step "Installazione di: ${missing[*]}" install_packages "${missing[@]}"
}

install_packages() {
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@"
}

# step WHAT COMMAND...: one line for the step; what the command prints is
# shown only when it fails, less the build's progress lines.
step() {
    local what="$1"; shift
    local log start=$SECONDS
    log="$(mktemp)"
    printf '%s... ' "$what"
    if "$@" >"$log" 2>&1; then
        echo "fatto ($((SECONDS - start)) s)."
        rm -f "$log"
        return 0
    fi
    echo "non riuscito:"
    grep -v -E '^\[ *[0-9]+%\] |^Built target |^Consolidate compiler generated dependencies' "$log" || true
    rm -f "$log"
    exit 1
}

# build/ is the program's build, which the tests reuse: scripts/run and
# scripts/test configure it with the same options, so that each object is
# compiled once. It does not stop at a warning; the two sanitizer builds of
# scripts/test, which compile every file, do.
PROGRAM_BUILD=(-DKALVENOR_WERROR=OFF -DKALVENOR_SANITIZE=OFF -DKALVENOR_UBSAN=OFF)

# configure DIR [cmake options...]
configure() {
    local dir="$1"; shift
    step "Configurazione di ${dir#"$ROOT"/}/" cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# compile DIR WHAT [targets...]: every target when none is named.
compile() {
    local dir="$1" what="$2"; shift 2
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    step "Compilazione di $what in ${dir#"$ROOT"/}/" cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}
