#!/bin/sh
# Builds the web page into build/web as `make web` does, with the given
# native picture_tool and font_tool packing the pictures and the fonts.
set -eu
cmake --preset web -DLOVEMETER_HOST_PICTURE_TOOL="$1" -DLOVEMETER_HOST_FONT_TOOL="$2" >/dev/null
cmake --build --preset web -j "$(nproc)"
