// Inside the platform: the cost of entering and leaving a DOS service,
// charged to the modelled PC when one is running (a file closed while the
// process winds down has no machine left to charge).
#pragma once

namespace pc::dos {

void ChargeDosCall();

}  // namespace pc::dos
