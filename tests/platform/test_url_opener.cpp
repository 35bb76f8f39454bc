/*
 * Runs a table of addresses through IsOpenableUrl, then checks that OpenUrl refuses one that the
 * table rejects.
 */
#include <gtest/gtest.h>

#include "platform/UrlOpener.h"

namespace {

TEST(UrlOpener, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme may be in capitals, and a port, query or fragment is allowed. The others fail for
    // another scheme, a missing host, or a space, line break or quote.
    for (Case c : {Case{"https://play.example.com/store/apps/details?id=com.example.game", true},
                   Case{"HTTP://example.com", true}, Case{"https://example.com:8443/a#b", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"intent://scan/#Intent;scheme=zxing;end", false}, Case{"https://", false},
                   Case{"https:///etc/passwd", false}, Case{"https://exa mple.com", false},
                   Case{"https://example.com/\n--flag", false}, Case{"ftp://example.com", false},
                   Case{"", false}, Case{"https://\"quoted\"", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(platform::IsOpenableUrl(c.url), c.ok);
    }
    // Refused before anything is started.
    EXPECT_FALSE(platform::OpenUrl("file:///etc/passwd"));
}

}  // namespace
