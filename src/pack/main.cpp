#include <cstdio>

#include "core/Text.h"
#include "pack/Packer.h"

int main(int argc, char** argv) {
    std::optional<pack::Options> options;
    try {
        options = pack::ParseOptions(argc, argv);
        if (options)
            pack::Pack(*options);
        return 0;
    } catch (const std::exception& error) {
        for (const std::string& line : text::Split(error.what(), '\n'))
            std::fprintf(stderr, "morvane-pack: %s\n", line.c_str());
        return options ? 1 : 2;
    }
}
