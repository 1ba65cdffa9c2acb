#include "base/NameFilter.h"

namespace kelo {
namespace {

// A run of capitals whose small letters stand `offset` further on; with
// `alternate`, capitals and small letters take turns, a capital at every
// unit of the run's parity.
struct FoldRun {
    wchar_t first;
    wchar_t last;
    int offset;
    bool alternate;
};

constexpr FoldRun kRuns[] = {
    {L'A', L'Z', 32, false},
    {0x00C0, 0x00D6, 32, false},  // the multiplication sign stands between
    {0x00D8, 0x00DE, 32, false},
    {0x0100, 0x012F, 1, true},
    {0x0132, 0x0137, 1, true},
    {0x0139, 0x0148, 1, true},
    {0x014A, 0x0177, 1, true},
    {0x0178, 0x0178, 0x00FF - 0x0178, false},
    {0x0179, 0x017E, 1, true},
    {0x017F, 0x017F, L's' - 0x017F, false},  // the long s
    {0x0386, 0x0386, 0x03AC - 0x0386, false},
    {0x0388, 0x038A, 37, false},
    {0x038C, 0x038C, 64, false},
    {0x038E, 0x038F, 63, false},
    {0x0391, 0x03A1, 32, false},  // no capital final sigma stands between
    {0x03A3, 0x03AB, 32, false},
    {0x03C2, 0x03C2, 1, false},  // the final sigma folds to the sigma
    {0x0400, 0x040F, 80, false},
    {0x0410, 0x042F, 32, false},
    {0x0460, 0x0481, 1, true},
    {0x048A, 0x04BF, 1, true},
    {0x04C1, 0x04CE, 1, true},
    {0x04D0, 0x052F, 1, true},
};

}  // namespace

wchar_t foldCase(wchar_t unit) {
    for (const FoldRun& run : kRuns) {
        if (unit < run.first || unit > run.last)
            continue;
        if (run.alternate && (unit - run.first) % 2 != 0)
            return unit;
        return static_cast<wchar_t>(unit + run.offset);
    }
    return unit;
}

std::wstring foldCase(const std::wstring& text) {
    std::wstring folded(text);
    for (wchar_t& unit : folded)
        unit = foldCase(unit);
    return folded;
}

std::vector<std::size_t> filterNames(const std::vector<std::wstring>& names,
                                     const std::wstring& text) {
    const std::wstring wanted = foldCase(text);
    std::vector<std::size_t> beginning;
    std::vector<std::size_t> holding;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t at = foldCase(names[i]).find(wanted);
        if (at == 0)
            beginning.push_back(i);
        else if (at != std::wstring::npos)
            holding.push_back(i);
    }
    beginning.insert(beginning.end(), holding.begin(), holding.end());
    return beginning;
}

}  // namespace kelo
