// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tarnwick {

/// The shortest text that reads back as exactly the given double, with '.' as the decimal
/// separator whatever the locale, in exponent form only where that is shorter (`1e+21`). A zero
/// is written "0", never "-0". The value must be finite. The text lives in the object itself,
/// so writing a result allocates nothing.
class NumberText {
public:
    explicit NumberText(double value);

    std::string_view view() const { return {chars_.data(), size_}; }

private:
    // "-1.7976931348623157e+308" is the longest shortest form: 24 characters.
    std::array<char, 32> chars_{};
    std::size_t size_ = 0;
};

} // namespace tarnwick
