// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>
#include <variant>

namespace tarnwick {

/// Which input field a text comes from: it decides the unit mark and the hemisphere letters
/// that the text may carry.
enum class FieldKind { latitude_degrees, longitude_degrees, minutes, seconds };

/// A field's number, split into its magnitude and the sign marks it was written with.
struct FieldNumber {
    double magnitude = 0.0; ///< never negative
    bool minus = false;     ///< written with '-' or U+2212
    char hemisphere = 0;    ///< 'N', 'S', 'E' or 'W' as written (upper case), or 0

    bool negative() const { return minus || hemisphere == 'S' || hemisphere == 'W'; }
    /// Carries a minus or a hemisphere letter; a '+' fixes no sign.
    bool sign_marked() const { return minus || hemisphere != 0; }
};

enum class ReadError {
    not_a_number, ///< something outside the grammar below
    out_of_range, ///< a magnitude beyond the double range
};

using FieldReading = std::variant<FieldNumber, ReadError>;

/// Reads the number in one input field's UTF-8 text, independent of the locale and correctly
/// rounded.
///
/// | part              | accepted                                                          |
/// |-------------------|-------------------------------------------------------------------|
/// | around the number | white space: space, tab, U+00A0, U+202F                           |
/// | sign              | '+', '-' or U+2212, right before the digits                       |
/// | digits            | `12`, `12.5`, `12,5`, `5.`, `.5`; no thousands separators         |
/// | exponent          | `e` or `E`, an optional sign, digits: `1.5e3`                     |
/// | unit mark         | after the number, its own field's only: degrees `°` `º`;          |
/// |                   | minutes `'` `′` `’`; seconds `"` `″` `”` `''`                     |
/// | hemisphere letter | degrees only, one, before or after the number, either case:       |
/// |                   | `N`/`S` for a latitude, `E`/`W` for a longitude; not with a minus |
///
/// An empty or all-space text reads as 0. A magnitude too small for a double reads as the
/// nearest double (0 or a subnormal); that is no failure. `inf`, `nan` and hexadecimal are not
/// numbers. Deliberately not checked: the range of the value (200 degrees and 90 minutes are
/// numbers like any other).
FieldReading read_field_number(std::string_view utf8_text, FieldKind kind);

} // namespace tarnwick
