#pragma once
// The game's sprites, drawn in code into the engine's sprite library: icons, coins and gems,
// button and card backgrounds, bars. Images name them through these constants (the upgrade
// panel's names are Upgraders' own). RegisterGameSprites runs when the panels are registered
// (RegisterPanels, RegisterIngamePanel, AdOverlay::Build); calling it again does nothing.
//
// Backgrounds without a colour of their own (BUTTON, BUTTON_ROUND, CARD, PILL, BAR_*, TOGGLE_*)
// are near-white, to be tinted by the Image's colour; the others carry their own colours and
// want a white Image.
namespace lt::sprite {

// Nine-sliced backgrounds (Image::Type::Sliced).
inline constexpr const char* BUTTON = "UI/Button";  // rounded, darker bottom edge, tinted
inline constexpr const char* BUTTON_BLUE = "UI/Upgrade/ButtonBlue";
inline constexpr const char* BUTTON_GREEN = "UI/Upgrade/ButtonGreen";
inline constexpr const char* BUTTON_GREY = "UI/Upgrade/ButtonGrey";
inline constexpr const char* BUTTON_YELLOW = "UI/Button/Yellow";
inline constexpr const char* CARD = "UI/Card";              // a popup's body with a soft shadow, tinted
inline constexpr const char* CARD_INSET = "UI/Card/Inset";  // a sunken box inside a card, tinted
inline constexpr const char* PILL = "UI/Pill";              // a counter's backdrop, tinted
inline constexpr const char* BAR_FRAME = "UI/Bar/Frame";    // a bar's dark trough with a light rim
inline constexpr const char* BAR_FILL = "UI/Bar/Fill";      // a glossy fill, tinted
inline constexpr const char* TOGGLE_TRACK = "UI/Toggle/Track";

// Simple sprites, drawn over their rect.
inline constexpr const char* BUTTON_ROUND = "UI/Button/Round";  // a round icon button, tinted
inline constexpr const char* TOGGLE_KNOB = "UI/Toggle/Knob";
inline constexpr const char* HEADER = "UI/Hud/Header";  // a shade fading downwards
inline constexpr const char* COIN = "UI/Icon/Coin";
inline constexpr const char* GEM = "UI/Icon/Gem";
inline constexpr const char* SETTINGS = "UI/Icon/Settings";
inline constexpr const char* REWARD = "UI/Icon/Reward";
inline constexpr const char* SHOP = "UI/Icon/Shop";
inline constexpr const char* ACHIEVEMENTS = "UI/Icon/Achievements";
inline constexpr const char* LEADERBOARD = "UI/Icon/Leaderboard";
inline constexpr const char* PHOTO = "UI/Icon/Photo";
inline constexpr const char* PLAY = "UI/Icon/Play";
inline constexpr const char* CLOSE = "UI/Icon/Close";
inline constexpr const char* HOME = "UI/Icon/Home";
inline constexpr const char* VIDEO = "UI/Icon/Video";  // an ad offer's film badge
inline constexpr const char* NOTIFICATION = "UI/Notification";
inline constexpr const char* POINTER = "UI/Upgrade/Pointer";
inline constexpr const char* POWER_ON = "UI/Upgrade/PowerOn";
inline constexpr const char* POWER_OFF = "UI/Upgrade/PowerOff";
inline constexpr const char* BOUNCE_ON = "UI/Upgrade/BounceOn";
inline constexpr const char* BOUNCE_OFF = "UI/Upgrade/BounceOff";
inline constexpr const char* MONEY_ON = "UI/Upgrade/MoneyOn";
inline constexpr const char* MONEY_OFF = "UI/Upgrade/MoneyOff";
inline constexpr const char* BEST_MARKER = "UI/Hud/BestMarker";  // a red flag on the progress bar
inline constexpr const char* DISTANCE_MARKER = "UI/Hud/DistanceMarker";

void RegisterGameSprites();

}  // namespace lt::sprite
