/*
 * Binds the link texts to their content fields and serves them through static accessors. Each
 * accessor goes through Loaded(), which gives the live asset or an empty stand-by object, so
 * callers get a valid reference either way.
 */
#include "shell/OstrelConstants.h"

#include "platform/core/Log.h"

namespace ostrel {

void OstrelConstants::Fields(FieldVisitor& v) {
    v("OSTREL_WEBSITE_URL", _website);
    v("OSTREL_PRIVACY_POLICY_URL", _privacyPolicy);
    v("OSTREL_TERMS_OF_SERVICE_URL", _termsOfService);
    v("OSTREL_FB_PAGE_URL", _facebook);
    v("OSTREL_IG_PAGE_URL", _instagram);
    v("OSTREL_GAMES_PAGE_URL", _games);
}

const OstrelConstants& OstrelConstants::Loaded() {
    // Looked up on every call, so an asset loaded later is picked up; until then each call logs
    // the error again.
    if (const OstrelConstants* loaded = Instance()) return *loaded;
    Log::Error("OstrelConstants: no links asset is loaded");
    // Static because accessors return references into it; an ordinary local would leave them
    // dangling.
    static const OstrelConstants empty;
    return empty;
}

const std::string& OstrelConstants::OSTREL_WEBSITE_URL() {
    return Loaded()._website;
}
const std::string& OstrelConstants::OSTREL_PRIVACY_POLICY_URL() {
    return Loaded()._privacyPolicy;
}
const std::string& OstrelConstants::OSTREL_TERMS_OF_SERVICE_URL() {
    return Loaded()._termsOfService;
}
const std::string& OstrelConstants::OSTREL_FB_PAGE_URL() {
    return Loaded()._facebook;
}
const std::string& OstrelConstants::OSTREL_IG_PAGE_URL() {
    return Loaded()._instagram;
}
const std::string& OstrelConstants::OSTREL_GAMES_PAGE_URL() {
    return Loaded()._games;
}

} // namespace ostrel
