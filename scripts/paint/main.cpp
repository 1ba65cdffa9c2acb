// kelo-paint OUTDIR: draws every picture of the resource script into OUTDIR.
#include <cstdio>
#include <string>

#include "Pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelo-paint OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    // The whole set is drawn in memory before the first file is written.
    for (const kelo::paint::Picture& picture : kelo::paint::allPictures()) {
        const std::string path = dir + "/" + picture.fileName;
        if (!kelo::paint::writeFile(path, picture.bytes)) {
            std::fprintf(stderr, "kelo-paint: cannot write %s\n", path.c_str());
            // The first failure ends the run with 1, distinct from 2 for wrong usage; files
            // already written stay.
            return 1;
        }
    }
    return 0;
}
