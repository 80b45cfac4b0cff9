#include "number_text.h"

#include <array>
#include <charconv>

namespace tarnwick {

std::string shortest_text(double value) {
    if (value == 0.0) {
        return "0";
    }
    // "-1.7976931348623157e+308" is the longest shortest form: 24 characters.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string();
}

} // namespace tarnwick
