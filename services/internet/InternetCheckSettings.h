#pragma once
// What the internet check asks on a desktop, where no connectivity service exists: read from the
// built-in resource "Settings/InternetCheck" ({"address": "", "timeoutSeconds": 2}); the
// environment variable KESTRUM_INTERNET_CHECK, when set, replaces the address. An answer of any
// status from the address counts as a connection; an empty address counts as always connected.
#include <string>

#include "engine/net/WebRequest.h"

namespace Kestrum::Meta::Internet {

struct InternetCheckSettings {
    std::string address;
    /// Limits of one check: short, so that a lost connection shows within about a second.
    Engine::WebRequestSettings request{1.0f, 2.0f, 0, 64 * 1024};

    static InternetCheckSettings Load();
};

}  // namespace Kestrum::Meta::Internet
