// A picture for the kitty graphics protocol: an indexed PNG (f=100; rows
// that repeat the one above filter to zeros and deflate to almost nothing;
// deflate's best: a frame is made once and sent at thirty a second),
// base64 in chunks of the protocol's 4096 bytes. Pure.
#pragma once

#include <cstdint>
#include <string>

#include "platform/terminal/indexed_picture.h"

namespace pc {

std::string EncodePng(const IndexedPicture& picture);

// Transmits and places image `id` as placement 1 at the cursor, offset
// (offset_x, offset_y) pixels into the cell and scaled by the terminal to
// columns x rows cells, the cursor left where it is, no answer asked for.
std::string KittyTransmitAndPlace(const std::string& png, uint32_t id, int offset_x, int offset_y,
                                  int columns, int rows);
// Deletes image `id` with its placements and frees its data.
std::string KittyDelete(uint32_t id);

}  // namespace pc
