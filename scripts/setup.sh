# Shared by run.sh and test.sh: installs the Debian packages that are missing, then
# configures and builds the game, its tools, tests and the generated data folder.

# Every package the build, the game, the data generators and the tests need.
QUILLMOOR_PACKAGES=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev
    libopenal-dev libvorbis-dev
    libcairo2-dev librsvg2-dev libfreetype-dev libfontconfig-dev libpng-dev
    fonts-ebgaramond fonts-linuxlibertine
    libgtest-dev libbenchmark-dev desktop-file-utils appstream
    xvfb xauth
)

missing_packages() {
    local package
    for package in "${QUILLMOOR_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            echo "$package"
        fi
    done
}

ensure_packages() {
    local missing
    missing=$(missing_packages | tr '\n' ' ')
    [ -z "${missing// /}" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: $missing"
        apt-get update -qq
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
    else
        echo "These Debian packages are missing. Install them as root with:"
        echo "  apt-get install -y --no-install-recommends $missing"
        exit 1
    fi
}

build_game() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build
}
