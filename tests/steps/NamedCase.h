#pragma once
// A case of a parameterised test that CTest shows by its name, in place of
// its bytes or its index.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kelo::test {

template <typename Value>
struct NamedCase {
    const char* name;
    Value value;
};

template <typename Value>
void PrintTo(const NamedCase<Value>& c, std::ostream* out) {
    *out << c.name;
}

// INSTANTIATE_TEST_SUITE_P's names of the cases.
struct CaseName {
    template <typename Value>
    std::string operator()(const ::testing::TestParamInfo<NamedCase<Value>>& info) const {
        return info.param.name;
    }
};

}  // namespace kelo::test
