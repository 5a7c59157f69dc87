#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// How the device reaches the internet, if at all.
OSTREL_ENUM(NetworkReachability, NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork)

} // namespace ostrel
