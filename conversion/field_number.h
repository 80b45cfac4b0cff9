// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string_view>
#include <variant>

namespace tarnwick {

/// Which input field a text comes from: it decides the unit mark and the hemisphere letters
/// that the text may carry.
enum class FieldKind { latitude_degrees, longitude_degrees, minutes, seconds };

/// The minutes and seconds of a whole coordinate written in a degrees field (`41°18′55″N`); 0
/// where the text has no such part.
struct CoordinateParts {
    double minutes = 0.0; ///< never negative
    double seconds = 0.0; ///< never negative
};

/// A field's number, split into its magnitude and the sign marks it was written with.
struct FieldNumber {
    double magnitude = 0.0;               ///< never negative; of a whole coordinate, its degrees
    bool out_of_range = false;            ///< a magnitude is beyond the double range (infinity)
    bool minus = false;                   ///< written with '-' or U+2212
    char hemisphere = 0;                  ///< 'N', 'S', 'E' or 'W' as written (upper case), or 0
    bool blank = false;                   ///< the text held nothing but white space
    std::optional<CoordinateParts> parts; ///< a degrees field holding a whole coordinate

    bool negative() const { return minus || hemisphere == 'S' || hemisphere == 'W'; }
    /// Carries a minus or a hemisphere letter; a '+' fixes no sign.
    bool sign_marked() const { return minus || hemisphere != 0; }
};

enum class ReadError {
    not_a_number, ///< something outside the grammar below
};

using FieldReading = std::variant<FieldNumber, ReadError>;

/// Reads the number in one input field's UTF-8 text, independent of the locale and correctly
/// rounded: each magnitude is the double nearest to its decimal digits, as strtod gives it in
/// the C locale.
///
/// | part              | accepted                                                           |
/// |-------------------|--------------------------------------------------------------------|
/// | white space       | before and after the number, between it and its mark or letter,    |
/// |                   | after a leading letter: every Unicode space (category Zs), tab,    |
/// |                   | CR, LF, VT, FF, U+0085, U+2028, U+2029, and the invisible U+200B,  |
/// |                   | U+200E, U+200F, U+2060, U+FEFF; never inside a number              |
/// | sign              | '+', '-' or U+2212, right before the digits                        |
/// | digits            | `12`, `12.5`, `12,5`, `5.`, `.5`; no thousands separators          |
/// | exponent          | `e` or `E`, an optional sign, digits: `1.5e3`                      |
/// | unit mark         | after the number, its own field's only: degrees `°` `º`;           |
/// |                   | minutes `'` `′` `’`; seconds `"` `″` `”` `''`                      |
/// | hemisphere letter | one; degrees: before or after the number, either case, `N`/`S`     |
/// |                   | for a latitude, `E`/`W` for a longitude, not with a minus;         |
/// |                   | minutes and seconds: after the number or mark, upper case only,    |
/// |                   | any of `N` `S` `E` `W` (`55s` is no letter), not with a minus      |
/// | whole coordinate  | degrees only: `D°M′` or `D°M′S″`, each part with its mark, white   |
/// |                   | space between the parts, the sign or letter around all of it as    |
/// |                   | above; only the last part may have a fraction or an exponent       |
///
/// An empty or all-space text reads as 0 and is `blank`. A magnitude too small for a double
/// reads as the nearest double (0 or a subnormal); that is no failure. A magnitude too large for
/// one reads as infinity and makes the number `out_of_range`; its marks are still those written,
/// so that a wrong letter can be told apart from a value too large. `inf`, `nan` and
/// hexadecimal are not numbers, nor are `41°18` (a part without its mark), `18′55″` in a
/// degrees field, parts without marks (`41 18 55`), dash forms (`41-18-55`) or two
/// coordinates in one text; a packed `411855` is the plain number it looks like.
///
/// Change these together with the grammar (a mark, a letter, a space, a form): the characters
/// in text_normalisation.cpp, the reader in field_number.cpp, the rules across a coordinate's
/// fields in convert_command.cpp; the second reader fuzz/field_text_model.h, the command's
/// model in fuzz/convert_command_fuzzer.cpp, fuzz/field_text.dict and the seeds in fuzz/corpus/
/// (the corpus replay names every form and character of the second reader that no seed has,
/// and tries every character in both readers); the tables in tests/conversion/ and the paste
/// rows of tests/window/converter_window_test.cpp; and for users the README's "What the fields
/// accept", packaging/tarnwick.1.in, packaging/tarnwick.metainfo.xml.in and the description in
/// packaging/debian/control.
///
/// Deliberately not checked here: the range of the value (200 degrees and 90 minutes are
/// numbers like any other), whether a letter on the minutes or seconds belongs to the
/// coordinate, and anything that depends on the other fields; `convert_command` judges those.
///
/// A plain decimal (digits and at most one point, the common case) is read straight from the
/// text without allocating. Any other text is first normalised into one string as long as the
/// text, the one allocation, so std::bad_alloc is the only exception that can leave; no other
/// failure throws: a text outside the grammar is a ReadError.
FieldReading read_field_number(std::string_view utf8_text, FieldKind kind);

} // namespace tarnwick
