/*
 * Lets the OUTBREAK_ADS_FAIL environment variable override failLoads in a given set of settings,
 * leaving the other fields as they were passed in.
 */
#include "platform/ads/AdSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/Log.h"

namespace ob::ads {
namespace {

std::string lowered(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

Settings Settings::fromEnvironment(Settings base) {
    const char* fail = std::getenv("OUTBREAK_ADS_FAIL");
    // An unset variable keeps base as it is, while one set to nothing turns failLoads off; "YES"
    // is lowered to "yes" and turns it on.
    if (!fail) return base;
    std::string value = lowered(fail);
    if (value == "1" || value == "true" || value == "yes")
        base.failLoads = true;
    else if (value == "0" || value == "false" || value == "no" || value.empty())
        base.failLoads = false;
    else
        log::warning("Ads", "OUTBREAK_ADS_FAIL=\"" + std::string(fail) +
                                "\" is not 0 or 1; ad loads behave as configured");
    return base;
}

}  // namespace ob::ads
