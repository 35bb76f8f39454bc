#pragma once
// The game's side of the page it runs in (index.html and its script): what the address asks
// for, the browser storage that keeps the profile, the back button, and the loading screen.
// The page mounts the profile's folder on IndexedDB and takes the profile's lock before the
// game starts; these calls only read what it found and ask it for more.
#include <string>

namespace platform::web {

// A query parameter of the page's address; empty when absent.
std::string QueryParameter(const std::string& name);
bool HasQueryParameter(const std::string& name);

// The folder the page mounted for the profile ("/save").
constexpr const char* SAVE_ROOT = "/save";

// Whether the folder is kept by the browser; false when its storage is denied or missing
// (the profile then lives in memory only), with the browser's words in `why`.
bool StorageKept(std::string* why = nullptr);
// Copies the folder to the browser's storage (a write already under way is followed by one
// more). Its outcome shows in StorageFault().
void SaveToBrowser();
// The browser's words for the last copy that failed (full, denied); empty once one succeeds.
std::string StorageFault();

// Presses of the browser's back button (or a phone's back gesture) since the last call; the
// page keeps the player on it.
int TakeBackPresses();

// The first frame is on the canvas: the loading screen goes.
void FirstFrameShown();
// Shows a message over the canvas in place of the game (the game does not start).
void ShowStopMessage(const std::string& text);

}  // namespace platform::web
