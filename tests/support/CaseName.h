#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

/// Names the cases of a parameterised suite after their rows' labels, so that the name in a
/// failure report is the one `ctest -R` takes.
///
/// Every row of a table carries a short label; `CaseName()` as the last argument of
/// INSTANTIATE_TEST_SUITE_P names each case after its row's `name` member:
///
///     INSTANTIATE_TEST_SUITE_P(Lines, RecipeParsing, ::testing::ValuesIn(RECIPES), CaseName());
///
/// A label may be written as prose ("free row to the wall"): letters, digits and underscores
/// are kept and every other run of characters becomes one underscore, none at either end.
/// Names must be unique within the suite: GoogleTest refuses a name used twice (and a label
/// with no letter or digit) when the program starts, naming the file and line, so neither
/// the listing nor the run can hide a case.
struct CaseName {
    /// `label` as a test name: "F#4 sharp" gives "F_4_sharp", "hdpi" stays "hdpi".
    static std::string from(std::string_view label) {
        std::string name;
        name.reserve(label.size());
        bool gap = false;
        for (const char ch : label) {
            const bool kept = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                              (ch >= '0' && ch <= '9') || ch == '_';
            if (!kept) {
                gap = true;
                continue;
            }
            if (gap && !name.empty()) {
                name += '_';
            }
            gap = false;
            name += ch;
        }
        return name;
    }

    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return from(info.param.name);
    }
};
