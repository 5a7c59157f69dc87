/*
 * Gives static access to the groups of constants held by one loaded asset. Each accessor goes
 * through Loaded, which looks the instance up again on every call, so an asset loaded later is
 * picked up by the next read.
 */
#include "shell/Const.h"

#include "platform/core/Log.h"

namespace ostrel {

void Const::Fields(FieldVisitor& v) {
    v("materials", materials);
    v("fixedValues", fixedValues);
    v("colors", colors);
    v("meshes", meshes);
    v("fonts", fonts);
    v("sprites", sprites);
    v("curves", curves);
    v("dialogs", dialogs);
}

const Const& Const::Loaded() {
    if (const Const* loaded = Instance()) return *loaded;
    // A content fault: the game goes on with default colours, flat curves and no dialogs.
    Log::Error("Const: no constants asset is loaded");
    // Static, so the references handed out by the accessors stay valid after the return. It is
    // built once, on the first miss, while the log line repeats with each call.
    static const Const empty;
    return empty;
}

const generated::Materials& Const::Materials() {
    return Loaded().materials;
}
const generated::FixedValues& Const::FixedValues() {
    return Loaded().fixedValues;
}
const generated::Colors& Const::Colors() {
    return Loaded().colors;
}
const generated::Meshes& Const::Meshes() {
    return Loaded().meshes;
}
const generated::Fonts& Const::Fonts() {
    return Loaded().fonts;
}
const generated::Sprites& Const::Sprites() {
    return Loaded().sprites;
}
const generated::Curves& Const::Curves() {
    return Loaded().curves;
}
const generated::Dialogs& Const::Dialogs() {
    return Loaded().dialogs;
}

} // namespace ostrel
