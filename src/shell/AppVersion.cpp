/*
 * Turns the build-supplied OSTREL_VERSION macro into a function, so callers need no macro.
 */
#include "shell/AppVersion.h"

namespace ostrel {

const char* AppVersion() {
    return OSTREL_VERSION;
}

} // namespace ostrel
