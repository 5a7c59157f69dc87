#pragma once
#include "platform/core/Component.h"
#include "shell/Const.h"

namespace ostrel {

/// Keeps the constants asset referenced from the scene; no behaviour.
class ScriptableReferences : public Component {
public:
    /// Editor field "_const".
    void Fields(FieldVisitor& v) override { v("_const", _const); }

private:
    Ref<Const> _const;
};

} // namespace ostrel
