#!/bin/sh
# Builds the web page into build/web as `make web` does, with the given
# native picture_tool and font_tool packing the pictures and the fonts, and
# icon_tool drawing the page's icons.
set -eu
cmake --preset web -DLOVEMETER_HOST_PICTURE_TOOL="$1" -DLOVEMETER_HOST_FONT_TOOL="$2" \
  -DLOVEMETER_HOST_ICON_TOOL="$3" >/dev/null
cmake --build --preset web -j 8
