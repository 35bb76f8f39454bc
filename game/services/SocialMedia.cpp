/*
 * Looks up the share plugin class once at construction and passes pictures to it; when the class
 * is not found, sharing returns false and nothing is sent.
 */
#include "game/services/SocialMedia.h"

#include "game/core/Vessa.h"

namespace lt {

SocialMedia::SocialMedia() : pluginClass(platform::FindPluginClass(PLUGIN_CLASS)) {
    if (pluginClass)
        pluginClass->Init();
    else
        Vessa::LogError(std::string("Share plugin class not found: ") + PLUGIN_CLASS);
}

bool SocialMedia::ShareMe(const std::string& base64Img) {
    return pluginClass && pluginClass->ShareMe(base64Img, "");
}

bool SocialMedia::Clicked() {
    return ShareMe(platform::SharePictureBase64());
}

}  // namespace lt
