// Stand-alone driver for builds without libFuzzer: runs every seed of the corpus, then
// a fixed series of pseudo-random mutations of them (the same series on every run).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Calls the linked fuzz entry with each seed file unchanged, then with mutated copies of randomly
// picked seeds. One generator with a fixed start makes the choices, and the seeds are sorted, so
// the same corpus and count give the same inputs in the same order. Nothing is caught here: an
// input that makes the entry abort ends the process, and the closing message is printed only when
// all of them got through.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The state must not start at zero, because shifts and xors would keep it there for good. Below(n)
// returns 0..n-1, and 0 for n = 0, which avoids a division by zero.
struct XorShift {
    uint64_t s;
    uint64_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
};

// Pieces that steer mutations towards the loader's edge cases.
const char* const TOKENS[] = {"{",
                              "}",
                              "[",
                              "]",
                              "\"",
                              ":",
                              ",",
                              "null",
                              "true",
                              "false",
                              "-",
                              "0",
                              "1e400",
                              "5.0",
                              "2147483647",
                              "2147483648",
                              "-2147483649",
                              "4294967296",
                              "9223372036854775808",
                              "\"money\"",
                              "\"savedSkin\"",
                              "\"lastDateLogin\"",
                              "\"sound\"",
                              "\\u0000",
                              "\\ud800",
                              "\xff",
                              "\xc3\xa9",
                              "[[[[[[[[",
                              "{\"a\":{\"b\":"};

// Works on its own copy of the seed and applies one to eight edits, each on the result of the
// last. seeds must not be empty, since the splice indexes into it.
std::string Mutate(std::string s, const std::vector<std::string>& seeds, XorShift& rng) {
    const int steps = 1 + static_cast<int>(rng.Below(8));
    for (int i = 0; i < steps; ++i) {
        // The range includes s.size(), so an insertion can also append and an empty string can
        // grow again.
        const size_t at = rng.Below(s.size() + 1);
        switch (rng.Below(6)) {
            case 0:  // flip a bit
                if (!s.empty()) s[rng.Below(s.size())] ^= static_cast<char>(1 << rng.Below(8));
                break;
            case 1:  // any byte
                if (!s.empty()) s[rng.Below(s.size())] = static_cast<char>(rng.Below(256));
                break;
            case 2:  // a token
                s.insert(at, TOKENS[rng.Below(std::size(TOKENS))]);
                break;
            case 3:  // cut a piece
                // erase stops at the end of the string, so a length that reaches too far is
                // harmless, and at == s.size() removes nothing.
                if (!s.empty()) s.erase(at, 1 + rng.Below(std::min<size_t>(16, s.size())));
                break;
            case 4: {  // repeat a piece
                // The length is limited to what follows at. With 10 bytes and at = 7 it is 0..3,
                // and at the very end it is 0.
                const size_t len = rng.Below(std::min<size_t>(32, s.size() - std::min(at, s.size())) + 1);
                s.insert(at, s.substr(at, len));
                break;
            }
            default: {  // splice in part of another seed
                const std::string& other = seeds[rng.Below(seeds.size())];
                // from may equal the size, which substr accepts and answers with an empty piece.
                const size_t from = rng.Below(other.size() + 1);
                s.insert(at, other.substr(from, rng.Below(64)));
                break;
            }
        }
    }
    return s;
}

void Run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [MUTATIONS]\n", argv[0]);
        return 2;
    }
    // Text that is not a number gives 0, so only the seeds run. A negative count does the same.
    const long mutations = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 5000;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(argv[1]))
        if (e.is_regular_file()) files.push_back(e.path());
    // Directory order is unspecified. Without sorting, the same random numbers would pick
    // different seeds on another machine.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 2;
    }
    std::vector<std::string> seeds;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        // Stream buffer iterators, with the binary mode above, keep each byte, whitespace and line
        // ends included.
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        Run(seeds.back());
    }
    XorShift rng{0x9e3779b97f4a7c15ull};
    for (long i = 0; i < mutations; ++i)
        Run(Mutate(seeds[rng.Below(seeds.size())], seeds, rng));
    std::printf("fuzz smoke: %zu seeds and %ld mutations loaded without fault\n", seeds.size(), mutations);
    return 0;
}
