#pragma once
#include "shell/SceneSingleton.h"

namespace ostrel {

/// The single-instance contract of SceneSingleton for managers whose editor data holds dictionaries
/// (content stores them as lists, so nothing more is needed at run time).
template <class T> class SerializedSceneSingleton : public SceneSingleton<T> {};

} // namespace ostrel
