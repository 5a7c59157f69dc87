/*
 * Emits six sparks per strike event, once RegisterHandlers has bound the handler by name.
 */
#include "app/DemoUnit.h"

#include "platform/animation/AnimationEvents.h"

namespace ostrel {

void DemoUnit::AnimOnHit() {
    if (ParticleSystem* ps = sparks.Get()) ps->Emit(6);
}

void DemoUnit::RegisterHandlers() {
    AnimationEvents::Register<DemoUnit>("AnimOnHit", &DemoUnit::AnimOnHit);
}

} // namespace ostrel
