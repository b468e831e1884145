/*
 * Any standard exception from parsing or starting becomes one stderr line and exit code 2;
 * RunPlayer stays outside that handler.
 */
#include <cstdio>

#include "player/Player.h"

int main(int argc, char** argv) {
    std::optional<Options> options;
    try {
        options = ParseOptions(argc, argv);
        if (!options)
            return 0;
        StartPlayer(*options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "morvane: %s\n", error.what());
        return 2;
    }
    return RunPlayer(*options);
}
