#pragma once
// Names for the cases of a parametrised test, so that GoogleTest and ctest
// never show a case as raw bytes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

// The case's number and "_", then the letters and digits of its text, every
// other run of bytes as one "_", at most 60 characters in all: a name GoogleTest
// accepts, readable, and apart from every other case's.
inline std::string case_name(size_t index, std::string_view text) {
    std::string name = std::to_string(index) + "_";
    for (char c : text) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain)
            name += c;
        else if (name.back() != '_')
            name += '_';
        if (name.size() >= 60) break;
    }
    if (name.back() == '_') name.pop_back();
    return name;
}

// The name generator for a table whose cases print themselves (PrintTo).
struct PrintedName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return case_name(info.index, testing::PrintToString(info.param));
    }
};
