#pragma once
// Files for the picture tests: the fixtures, the BMP Suite, and temporary
// files for pictures made or damaged by a test.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace kelo {

using Bytes = std::vector<std::uint8_t>;

inline std::filesystem::path testPicture(const char* name) {
    return std::filesystem::path(KELO_TEST_PICTURES) / name;
}

// Exactly as long as the file, so that a sanitizer sees any read past it.
inline Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    Bytes b(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return b;
}

// The BMP Suite's pictures in one of its folders: g (good), q (questionable)
// or b (bad).
inline std::vector<std::filesystem::path> bmpSuiteFiles(const char* folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(KELO_BMPSUITE_DIR) / folder, error)) {
        if (entry.path().extension() == ".bmp")
            files.push_back(entry.path());
    }
    return files;
}

// A file of the given bytes under a name of its own, gone with the object.
class TempPicture {
public:
    TempPicture(const Bytes& bytes, const char* extension) {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("kelo-picture-" + std::to_string(random()) + extension);
        std::ofstream out(path_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    ~TempPicture() {
        std::error_code error;
        std::filesystem::remove(path_, error);
    }
    TempPicture(const TempPicture&) = delete;
    TempPicture& operator=(const TempPicture&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace kelo
