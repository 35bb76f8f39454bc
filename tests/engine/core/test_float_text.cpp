// The shortest float text: the library's to_chars where it has one, the %g precisions where
// not (the web build). Both read back as the same float and are equally short.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/FloatText.h"

namespace {

TEST(FloatText, BothWaysReadBackAsTheSameFloatAndAreAsShort) {
    const float cases[] = {0.0f,  1.1f,          0.1f,
                           -2.5f, 1.0f / 3.0f,   123456.789f,
                           1e-7f, 3.4028235e38f, std::numeric_limits<float>::denorm_min(),
                           0.95f, 16.6666f};
    for (float f : cases) {
        SCOPED_TRACE(f);
        const std::string library = engine::ShortestFloatText(f),
                          precision = engine::ShortestFloatTextByPrecision(f);
        EXPECT_EQ(std::strtof(library.c_str(), nullptr), f);
        EXPECT_EQ(std::strtof(precision.c_str(), nullptr), f);
        // Digits alone: the spellings may differ (1e+05 beside 100000).
        auto digits = [](const std::string& s) {
            std::string d;
            for (char c : s.substr(0, s.find_first_of("eE")))
                if (c >= '1' && c <= '9') d += c;
            return d.size();
        };
        EXPECT_EQ(digits(precision), digits(library));
    }
    EXPECT_EQ(engine::ShortestFloatTextByPrecision(1.1f), "1.1");
    EXPECT_EQ(engine::ShortestFloatTextByPrecision(-0.5f), "-0.5");
}

}  // namespace
