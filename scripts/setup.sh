# Shared set-up for scripts/run and scripts/test: installs what the build needs from Debian's
# packages (only what is missing, so a second run is quick) and configures the build folder.
# Sourced, not run.

set -euo pipefail

VOREN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VOREN_BUILD="${VOREN_BUILD:-$VOREN_ROOT/build}"

# ccache takes paths under the checkout as relative ones, so every build folder of a checkout (build/,
# build-plain/, the sanitizer folders) and every clone shares its compiled objects.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$VOREN_ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

fail() {
    echo "voren: $*" >&2
    exit 1
}

# Everything the build, the tests and the tools use. JUCE comes from Debian's
# juce-modules-source, which brings its own -dev dependencies.
VOREN_PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    juce-modules-source
    libfftw3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxext-dev libgl-dev
    lv2-dev lilv-utils xvfb xauth x11-utils
    fonttools
    hydrogen-drumkits espeak-ng
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo > /dev/null 2>&1; then
        sudo "$@"
    else
        fail "installing packages needs root: run this as root or install sudo"
    fi
}

# install_debian_packages PACKAGE...: installs those of the packages that are missing.
install_debian_packages() {
    command -v dpkg-query > /dev/null 2>&1 || fail "this set-up expects a Debian system (dpkg-query not found)"

    local missing=()
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2> /dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done

    if [ "${#missing[@]}" -gt 0 ]; then
        echo "voren: installing ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q || fail "apt-get update failed"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" \
            || fail "could not install: ${missing[*]}"
    fi
}

install_packages() {
    local packages=("${VOREN_PACKAGES[@]}")

    # The house fonts come from the npm registry: npm from Debian unless one is on the PATH.
    if ! command -v npm > /dev/null 2>&1; then
        packages+=(npm)
    fi

    install_debian_packages "${packages[@]}"
}

fetch_fonts() {
    "$VOREN_ROOT/scripts/fetch-fonts.sh" || fail "could not fetch the house fonts (scripts/fetch-fonts.sh)"
}

configure_build() {
    cmake -S "$VOREN_ROOT" -B "$VOREN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" \
        || fail "CMake could not configure the build in $VOREN_BUILD"
}

build() {
    cmake --build "$VOREN_BUILD" --parallel "$(nproc)" "$@" || fail "the build failed"
}
