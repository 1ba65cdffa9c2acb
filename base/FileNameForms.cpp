#include "base/FileNameForms.h"

namespace kelo {
namespace {

template <typename Text>
Text namePart(const Text& path) {
    const std::size_t slash = path.rfind(typename Text::value_type('\\'));
    return slash == Text::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string fileNamePart(const std::string& path) {
    return namePart(path);
}

std::wstring fileNamePart(const std::wstring& path) {
    return namePart(path);
}

}  // namespace kelo
