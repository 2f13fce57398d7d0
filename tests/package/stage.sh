# Installs the build in BUILD_DIR into a fresh staging folder, as a package would under /usr,
# and leaves its path in $stage; sourced by the checks. The folder goes when the shell ends.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
