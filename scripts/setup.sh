# Shared by the scripts in this folder: moves to the top of the checkout and installs whatever packages.txt lists
# that this machine lacks, so that every run starts from the same set-up.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo_root"

install_missing_packages() {
    local wanted installed missing=()
    mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' scripts/packages.txt | grep -v '^$')
    # A package that dpkg has never heard of prints nothing, so it counts as missing like one that was removed.
    mapfile -t installed < <(dpkg-query -W -f='${Status} ${Package}\n' "${wanted[@]}" 2>/dev/null |
        awk '$3 == "installed" { print $4 }')
    local package
    for package in "${wanted[@]}"; do
        if ! printf '%s\n' "${installed[@]}" | grep -qxF -- "$package"; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return
    fi

    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" </dev/null
}

# The optimised build: the game, its driver and the benchmarks.
build_release() {
    cmake --preset release
    cmake --build --preset release
}

install_missing_packages
