#!/usr/bin/env bash
# Fetches the three IBM Plex faces that the widget kit embeds, from the npm registry's
# @ibm/plex-sans and @ibm/plex-mono packages, checks the downloaded tarballs against pinned
# SHA-256 sums and subsets the WOFF files to the kit's 178 code points as TrueType with
# fonttools' pyftsubset. The repository holds no font binaries: the build reads the subsets
# from the folder this script writes.
#
#   scripts/fetch-fonts.sh [FOLDER]
#
# FOLDER defaults to $VOREN_FONTS_DIR, else ${XDG_CACHE_HOME:-~/.cache}/voren-fonts, the folder
# the build looks in by default, which every clone and build folder of the user shares. A second
# run with the fonts in place does nothing.
# Needs: npm (Node.js), pyftsubset (Debian package fonttools), sha256sum, tar.

set -euo pipefail

FONTS_DIR="${1:-${VOREN_FONTS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/voren-fonts}}"

# Pinned packages and the SHA-256 of their registry tarballs.
PLEX_SANS_PACKAGE="@ibm/plex-sans@1.1.0"
PLEX_SANS_SHA256="c3818979c2a2c82927ea3e7c485e389a18de0b7462887dd4f7acc9a525568962"
PLEX_MONO_PACKAGE="@ibm/plex-mono@2.5.0"
PLEX_MONO_SHA256="55b5ffcfcd5e9db36ef2070b2b07a573434ca02c6f3be2b921c0b88fff29acad"

# The code points every house text stays within (178): printable ASCII, no-break space,
# guillemets, degree, plus-minus, micro, middle dot, the Latin-1 letters with multiplication and
# division signs, en and em dash, typographic quotes, single guillemets, right arrow, minus sign.
UNICODES="U+0020-007E,U+00A0,U+00AB,U+00BB,U+00B0,U+00B1,U+00B5,U+00B7,U+00C0-00FF"
UNICODES="$UNICODES,U+2013,U+2014,U+2018,U+2019,U+201A,U+201C,U+201D,U+201E,U+2039,U+203A"
UNICODES="$UNICODES,U+2192,U+2212"

# Output file <- path of the WOFF inside its package.
OUTPUTS=(PlexSansSemiBold.ttf PlexMonoRegular.ttf PlexMonoLight.ttf)
SOURCES=(
    "fonts/complete/woff/IBMPlexSans-SemiBold.woff"
    "fonts/complete/woff/IBMPlexMono-Regular.woff"
    "fonts/complete/woff/IBMPlexMono-Light.woff"
)

fail() {
    echo "fetch-fonts: $*" >&2
    exit 1
}

# All names are kept, so the faces carry their typographic family and style names. Hinting is
# dropped: the framework renders unhinted outlines on every platform. No --flavor, so the output
# is plain TrueType.
SUBSET_OPTIONS=(--name-IDs='*' --name-languages='*' --no-hinting)

STAMP="$FONTS_DIR/fonts.stamp"
STAMP_TEXT="$PLEX_SANS_PACKAGE $PLEX_SANS_SHA256 $PLEX_MONO_PACKAGE $PLEX_MONO_SHA256 $UNICODES ${SUBSET_OPTIONS[*]}"

if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$STAMP_TEXT" ]; then
    all_there=1
    for out in "${OUTPUTS[@]}"; do
        [ -s "$FONTS_DIR/$out" ] || all_there=0
    done
    if [ "$all_there" -eq 1 ]; then
        echo "fetch-fonts: fonts up to date in $FONTS_DIR"
        exit 0
    fi
fi

command -v npm > /dev/null 2>&1 || fail "npm is needed (Debian package npm, or Node.js with npm)"
command -v pyftsubset > /dev/null 2>&1 || fail "pyftsubset is needed (Debian package fonttools)"
command -v sha256sum > /dev/null 2>&1 || fail "sha256sum is needed (coreutils)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# fetch PACKAGE SHA256 DEST: downloads the package tarball, checks it and unpacks it into DEST.
fetch() {
    local package="$1" sha="$2" dest="$3"
    local tarball
    tarball="$(cd "$work" && npm pack --silent "$package")" || fail "npm could not fetch $package"
    tarball="$work/$(echo "$tarball" | tail -n 1)"
    [ -f "$tarball" ] || fail "npm did not write the tarball of $package"
    echo "$sha  $tarball" | sha256sum --check --quiet - \
        || fail "$package: the tarball's SHA-256 is not the pinned $sha"
    mkdir -p "$dest"
    tar -xzf "$tarball" -C "$dest" || fail "could not unpack $package"
}

fetch "$PLEX_SANS_PACKAGE" "$PLEX_SANS_SHA256" "$work/sans"
fetch "$PLEX_MONO_PACKAGE" "$PLEX_MONO_SHA256" "$work/mono"

mkdir -p "$FONTS_DIR"
rm -f "$STAMP"

for i in "${!OUTPUTS[@]}"; do
    out="${OUTPUTS[$i]}"
    case "$out" in
        PlexSans*) package_dir="$work/sans/package" ;;
        *) package_dir="$work/mono/package" ;;
    esac
    src="$package_dir/${SOURCES[$i]}"
    [ -f "$src" ] || fail "$(basename "$src") is missing from its package"

    # A fixed timestamp keeps the output reproducible.
    SOURCE_DATE_EPOCH=0 pyftsubset "$src" \
        --unicodes="$UNICODES" \
        "${SUBSET_OPTIONS[@]}" \
        --output-file="$FONTS_DIR/$out.tmp" \
        || fail "pyftsubset failed on $(basename "$src")"
    mv "$FONTS_DIR/$out.tmp" "$FONTS_DIR/$out"
    echo "fetch-fonts: wrote $FONTS_DIR/$out"
done

# The fonts' licence travels with them.
cp "$work/sans/package/LICENSE.txt" "$FONTS_DIR/IBM-Plex-LICENSE.txt"

echo "$STAMP_TEXT" > "$STAMP"
