// Fuzz entry for the profile loader: any bytes must load without a crash, and what
// loads must survive its own stored form unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/core/UserData.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz_user_data: %s\n%s\n", what, detail.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Outcome = lt::UserData::LoadReport::Outcome;
    const std::string text(reinterpret_cast<const char*>(data), size);
    lt::UserData::LoadReport report;
    const lt::UserData loaded = lt::UserData::FromJson(text, &report);
    if ((report.outcome == Outcome::EMPTY || report.outcome == Outcome::BROKEN) &&
        !(loaded == lt::UserData{}))
        Fail("an unusable text did not give a fresh profile", text);
    if (report.outcome == Outcome::REPAIRED && report.badMembers.empty())
        Fail("repaired without naming a member", text);

    const std::string stored = loaded.ToJson();
    lt::UserData::LoadReport again;
    const lt::UserData back = lt::UserData::FromJson(stored, &again);
    if (again.outcome != Outcome::LOADED) Fail("the stored form does not load cleanly", stored);
    if (!(back == loaded)) Fail("the stored form loads as another profile", stored);
    if (back.ToJson() != stored) Fail("the stored form is not stable", stored);
    return 0;
}
