// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "number_text.h"

#include <charconv>

namespace tarnwick {

NumberText::NumberText(double value) {
    // Also catches negative zero, which std::to_chars would write as "-0".
    if (value == 0.0) {
        chars_[0] = '0';
        size_ = 1;
        return;
    }
    const auto [end, error] = std::to_chars(chars_.data(), chars_.data() + chars_.size(), value);
    // std::to_chars adds no terminator, so size_ alone bounds the text; an error leaves an empty
    // view.
    size_ = error == std::errc{} ? static_cast<std::size_t>(end - chars_.data()) : 0;
}

} // namespace tarnwick
