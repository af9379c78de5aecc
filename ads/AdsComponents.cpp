/*
 * Hands four component types to the platform's registrar under their own class names, once per
 * process.
 */
#include "ads/AdsComponents.h"

#include "ads/FacebookEventHelper.h"
#include "ads/GDPRButton.h"
#include "ads/GDPRCheak.h"
#include "ads/WrenAnalyticsHelper.h"
#include "platform/res/ComponentRegistrar.h"

void AdsComponents::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::ComponentRegistrar<WrenAnalyticsHelper>("WrenAnalyticsHelper");
    platform::ComponentRegistrar<FacebookEventHelper>("FacebookEventHelper");
    platform::ComponentRegistrar<GDPRButton>("GDPRButton");
    // URL is the one field exposed here by name; the other three types register without fields.
    platform::ComponentRegistrar<GDPRCheak>("GDPRCheak",
                                            [](auto& type) { type.Field("URL", &GDPRCheak::URL); });
}
