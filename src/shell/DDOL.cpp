/*
 * Asks the engine to keep its object across scene loads; an object with a parent is logged and
 * left alone.
 */
#include "shell/DDOL.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace ostrel {

void DDOL::Awake() {
    if (transform()->parent()) {
        Log::Error("DDOL on " + gameObject()->GetName() + ": only a root object can survive scene loads");
        return;
    }
    DontDestroyOnLoad(gameObject());
}

} // namespace ostrel
