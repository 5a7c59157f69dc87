#pragma once
#include "shell/SceneSingleton.h"

namespace ostrel {

/// The application manager: network reachability, and the advert hook of a build without adverts.
class AppMgr : public SceneSingleton<AppMgr> {
public:
    /// True unless the device reports the network as not reachable.
    bool HasInternetConnection() const;
    /// There are no adverts: does nothing.
    void CheckInterstitialAd() {}
};

} // namespace ostrel
