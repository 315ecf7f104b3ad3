// nj_synth: writes the game's sound clips.
//   nj_synth --out DIR [--seed N]
// The build runs it into the build tree's content/Audio; the same seed gives the same files.
#include "tools/synth/Catalogue.h"

#include <charconv>
#include <cstring>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i], value = argv[i + 1];
        if (flag == "--out") {
            out = value;
        } else if (flag == "--seed") {
            const auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (err != std::errc() || end != value.data() + value.size()) {
                std::cerr << "nj_synth: --seed wants a whole number, got \"" << value << "\"\n";
                return 2;
            }
        } else {
            std::cerr << "nj_synth: unknown option " << flag << "\n";
            return 2;
        }
    }
    if (out.empty() || argc % 2 == 0) {
        std::cerr << "usage: nj_synth --out DIR [--seed N]\n";
        return 2;
    }
    return nj::synth::writeAll(out, seed) == 0 ? 0 : 1;
}
