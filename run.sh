#!/usr/bin/env bash
# Builds the app and opens it in a window. Arguments go to the app
# (for example --fullscreen, or --data-dir DIR).
source "$(dirname "$0")/scripts/setup.sh"
install_packages
install_data_packages
configure_and_build
exec "$BUILD/src/prayer-app" "$@"
