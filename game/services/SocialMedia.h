#pragma once
// The bridge to the publisher's share plugin. A plain object, not a scene component: each one
// binds to the plugin class and initialises it. No screen of the game creates one yet.
#include <memory>
#include <string>

#include "platform/SharePlugin.h"

namespace lt {

class SocialMedia {
  public:
    static constexpr const char* PLUGIN_CLASS = "com.kolt.vessa.sdk.Vessa_SDK";
    // Plugin handles of the phone's bridge; the desktop has none.
    std::shared_ptr<void> ajc, ajo;
    std::shared_ptr<platform::SharePlugin> pluginClass;

    SocialMedia();
    // Hands the picture (base64 JPEG) to the plugin's "ShareMe" with an empty second text.
    bool ShareMe(const std::string& base64Img);
    // Shares the built-in picture, the game's logo.
    bool Clicked();
};

}  // namespace lt
