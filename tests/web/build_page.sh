#!/bin/sh
# Builds the web page into build/web as `make web` does, packing the
# pictures with the given native picture_tool.
set -eu
cmake --preset web -DLOVEMETER_HOST_PICTURE_TOOL="$1" >/dev/null
cmake --build --preset web -j "$(nproc)"
