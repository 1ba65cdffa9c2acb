// kelo-palettes: writes sphere-palettes.inc from the sphere bitmaps of res/,
// recoloured by this machine's build of the hue rule.
//   kelo-palettes <res folder> <output file>
#include "spheres/HueShift.h"
#include "tests/data/SphereBitmapFile.h"
#include "tests/data/SpherePalettes.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace kelo::test {
namespace {

struct Source {
    const char* resource;
    const char* file;
};
// The table keeps this order, and the names written here are the ones findSpherePalettes compares.
const Source kSources[kSphereBitmapCount] = {
    {"IDB_MSPHERE", "msphere.bmp"},
    {"IDB_RSPHERE", "rsphere.bmp"},
    {"IDB_SSPHERE", "ssphere.bmp"},
    {"IDB_MSPHERE_150", "msphere-150.bmp"},
    {"IDB_RSPHERE_150", "rsphere-150.bmp"},
    {"IDB_SSPHERE_150", "ssphere-150.bmp"},
    {"IDB_MSPHERE_200", "msphere-200.bmp"},
    {"IDB_RSPHERE_200", "rsphere-200.bmp"},
    {"IDB_SSPHERE_200", "ssphere-200.bmp"},
};

// Writes one brace-enclosed initialiser of 256 colours, eight to a line, for the stored palette
// and for each shifted one.
void writePalette(std::ostream& out, const std::uint32_t (&colours)[256], const char* indent) {
    out << indent << "{\n";
    for (int i = 0; i < 256; i += 8) {
        out << indent << "    ";
        for (int j = i; j < i + 8; ++j) {
            char hex[12];
            // A 24-bit colour takes nine characters with its comma, and the terminator makes ten.
            std::snprintf(hex, sizeof hex, "0x%06X,", static_cast<unsigned>(colours[j]));
            out << hex << (j + 1 < i + 8 ? " " : "");
        }
        // Each line ends with the index of its first entry: the second line is marked 8.
        out << "  // " << i << "\n";
    }
    out << indent << "},\n";
}

int run(const std::string& resFolder, const std::string& outPath) {
    // Binary, so that line ends stay a single newline on Windows too.
    std::ofstream out(outPath, std::ios::binary);
    if (!out) {
        std::cerr << "kelo-palettes: cannot write " << outPath << "\n";
        return 1;
    }
    out << "// Written by kelo-palettes (tests/data) from the bitmaps in res/: regenerate,\n"
           "// never edit. Each bitmap: its palette as stored, then the palette at each\n"
           "// shift of kTableShifts, every entry 0xRRGGBB.\n";
    for (const Source& s : kSources) {
        SphereBitmapFile bitmap;
        if (!readSphereBitmap(resFolder + "/" + s.file, bitmap)) {
            std::cerr << "kelo-palettes: " << s.file << " is not an 8-bit sphere bitmap\n";
            return 1;
        }
        // The braces follow the order of the fields in SpherePalettes: resource, file, stored,
        // shifted.
        out << "{\"" << s.resource << "\", \"" << s.file << "\",\n";
        writePalette(out, bitmap.palette, "    ");
        out << "    {\n";
        // shiftedPalette uses a position in kTableShifts as the row number, so the rows are
        // written in that order and a change to the list calls for a new table.
        for (HueShift shift : kTableShifts) {
            std::uint32_t colours[256];
            // Each shift starts from the stored palette, not from the row before.
            shiftColours(bitmap.palette, shift, colours);
            out << "        // " << s.resource << " at " << shift << "\n";
            writePalette(out, colours, "        ");
        }
        out << "    }},\n";
    }
    // A stream that has failed stays failed, so one test here catches an earlier write error.
    return out.good() ? 0 : 1;
}

}  // namespace
}  // namespace kelo::test

int main(int argc, char** argv) {
    // A wrong call exits with 2, a failed run with 1.
    if (argc != 3) {
        std::cerr << "usage: kelo-palettes <res folder> <output file>\n";
        return 2;
    }
    return kelo::test::run(argv[1], argv[2]);
}
