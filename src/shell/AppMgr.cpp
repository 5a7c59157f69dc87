/*
 * Reports a connection for every reachability value except NotReachable.
 */
#include "shell/AppMgr.h"

#include "platform/device/Application.h"

namespace ostrel {

bool AppMgr::HasInternetConnection() const {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

} // namespace ostrel
