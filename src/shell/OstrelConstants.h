#pragma once
#include <string>

#include "shell/SingletonAsset.h"

namespace ostrel {

/// The studio's links, kept in content (assets/OstrelConstants) so the real addresses replace the
/// placeholders without a build. The static accessors read the loaded asset; without one they give
/// an empty text, which the browser refuses to open.
class OstrelConstants : public SingletonAsset<OstrelConstants> {
public:
    /// Editor fields named as the accessors below.
    void Fields(FieldVisitor& v) override;

    /// The studio's website.
    static const std::string& OSTREL_WEBSITE_URL();
    /// The studio's privacy policy page.
    static const std::string& OSTREL_PRIVACY_POLICY_URL();
    /// The studio's terms of service page.
    static const std::string& OSTREL_TERMS_OF_SERVICE_URL();
    /// The studio's page on Facebook.
    static const std::string& OSTREL_FB_PAGE_URL();
    /// The studio's page on Instagram.
    static const std::string& OSTREL_IG_PAGE_URL();
    /// The studio's page listing its games (opened from the settings dialog's logo).
    static const std::string& OSTREL_GAMES_PAGE_URL();

private:
    static const OstrelConstants& Loaded();

    std::string _website, _privacyPolicy, _termsOfService, _facebook, _instagram, _games;
};

} // namespace ostrel
