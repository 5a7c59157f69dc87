/*
 * Reaches the current engine's render world: Get makes it when needed, Find returns null instead.
 */
#include "platform/render/RenderWorld.h"

namespace ostrel {

RenderWorld& RenderWorld::Get() {
    return Engine::Current().GetService<RenderWorld>();
}

RenderWorld* RenderWorld::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<RenderWorld>() : nullptr;
}

} // namespace ostrel
