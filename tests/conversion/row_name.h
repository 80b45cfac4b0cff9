// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cctype>
#include <string>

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

} // namespace tarnwick::testing
