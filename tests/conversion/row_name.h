// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cctype>
#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace tarnwick::testing {

/// Names a parameterised test after its row's `name`; GoogleTest allows only letters, digits
/// and underscores there.
inline constexpr auto row_name = [](const auto& row) {
    std::string name = row.param.name;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
};

/// Prints a row of a table as its `name` where GoogleTest shows a parameter (a failure, the list
/// of tests) instead of its bytes. A test file takes it with `using testing::PrintTo;` in the
/// rows' namespace; being more constrained, it wins over GoogleTest's own template.
template <typename Row>
requires requires(const Row& row) {
    { row.name } -> std::convertible_to<std::string_view>;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

} // namespace tarnwick::testing
