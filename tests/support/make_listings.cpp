// make_listings DIR COUNT: writes COUNT random listings, DIR/L0001.LST and
// on, for the runs that compare the DOS programs with this machine's
// (random_listing.h). The same files on every run.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "random_listing.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_listings DIR COUNT\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int count = std::atoi(argv[2]);
    testing_support::Random r(2026);
    for (int i = 1; i <= count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "L%04d.LST", i);
        const std::string text = testing_support::listing(r);
        std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
        if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
            std::perror(name);
            return 1;
        }
    }
    return 0;
}
