/*
 * Carries questions and requests from the game to the page's script. Texts come back as malloc
 * copies that the C++ side owns; Take copies and frees them, and turns null into an empty string.
 * Hooks that the page has not put in Module.lt are skipped silently.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

namespace platform::web {

namespace {
// The page's state lives in Module.lt (index.html sets it up before the game starts).
// clang-format off
EM_JS(char*, lt_page_query, (const char* name), {
    const v = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (v === null) return 0;
    const n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
// 0 asks why the storage is not kept, 1 for the last copy's error. Empty means no trouble, so a
// missing reason gets a default sentence: StorageKept would take an empty one for success.
EM_JS(char*, lt_page_storage, (int which), {
    const lt = Module.lt || {};
    const v = which === 0 ? (lt.storageKept ? "" : (lt.storageWhy || "the browser keeps no storage for this page"))
                          : (lt.syncError || "");
    const n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
EM_JS(void, lt_page_save, (), {
    if (Module.lt && Module.lt.save) Module.lt.save();
});
// Reading resets the count, so a second reader would miss presses the first one took.
EM_JS(int, lt_page_back_presses, (), {
    const lt = Module.lt || {};
    const n = lt.backPresses || 0;
    lt.backPresses = 0;
    return n;
});
EM_JS(void, lt_page_first_frame, (), {
    if (Module.lt && Module.lt.firstFrame) Module.lt.firstFrame();
});
EM_JS(void, lt_page_stop, (const char* text), {
    if (Module.lt && Module.lt.stop) Module.lt.stop(UTF8ToString(text));
});
// clang-format on

std::string Take(char* p) {
    if (!p) return {};
    std::string s(p);
    std::free(p);
    return s;
}
}  // namespace

std::string QueryParameter(const std::string& name) {
    return Take(lt_page_query(name.c_str()));
}

// Tells a bare "?name" from an absent one: both read as empty through QueryParameter, but only the
// absent one gives null here.
bool HasQueryParameter(const std::string& name) {
    char* p = lt_page_query(name.c_str());
    std::free(p);
    return p != nullptr;
}

bool StorageKept(std::string* why) {
    std::string w = Take(lt_page_storage(0));
    if (why) *why = w;
    return w.empty();
}

void SaveToBrowser() {
    lt_page_save();
}

std::string StorageFault() {
    return Take(lt_page_storage(1));
}

int TakeBackPresses() {
    return lt_page_back_presses();
}

void FirstFrameShown() {
    lt_page_first_frame();
}

void ShowStopMessage(const std::string& text) {
    lt_page_stop(text.c_str());
}

}  // namespace platform::web
