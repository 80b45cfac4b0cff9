#pragma once

#include <string>

namespace tarnwick {

/// The shortest text that reads back as exactly `value`, with '.' as the decimal separator
/// whatever the locale, in exponent form only where that is shorter (`1e+21`). A zero is
/// written "0", never "-0". `value` must be finite.
std::string shortest_text(double value);

} // namespace tarnwick
