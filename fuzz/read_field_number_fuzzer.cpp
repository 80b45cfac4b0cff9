// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// Differential fuzzing of read_field_number against the second reader in field_text_model.h:
// whether a text is a number, its marks, and its magnitudes bit for bit as strtod gives them in
// the C locale. The first input byte picks the field kind.

#include "field_number.h"
#include "field_text_model.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <variant>

namespace {

using field_text_model::escaped;
using tarnwick::FieldKind;
using tarnwick::FieldNumber;
using tarnwick::FieldReading;

// Prints both readings and then traps, so that the fuzzer sees a crash and keeps the input. It
// never returns, and LLVMFuzzerTestOneInput leans on that: once past its checks for a missing
// expectation and a missing number, it dereferences both without testing them again.
[[noreturn]] void disagree(std::string_view text, const FieldReading& reading,
                           const std::optional<field_text_model::Number>& expected,
                           const char* why) {
    std::fprintf(stderr, "read_field_number disagrees: %s\n  text: \"%s\"\n", why,
                 escaped(text).c_str());
    if (const auto* number = std::get_if<FieldNumber>(&reading)) {
        // %a writes a double in hexadecimal, so a difference in the last bit shows, which a short
        // decimal form could hide. A hemisphere of zero is printed as '-', since %c would put a
        // NUL byte in the output.
        std::fprintf(stderr,
                     "  library: magnitude %a, minus %d, hemisphere '%c', out of range %d\n",
                     number->magnitude, number->minus,
                     number->hemisphere ? number->hemisphere : '-', number->out_of_range);
        if (number->parts) {
            std::fprintf(stderr, "  library: minutes %a, seconds %a\n", number->parts->minutes,
                         number->parts->seconds);
        }
    } else {
        std::fprintf(stderr, "  library: not a number\n");
    }
    if (expected) {
        const field_text_model::Spelling& spelled = expected->spelled;
        std::fprintf(stderr, "  expected: \"%s\" \"%s\" \"%s\", minus %d, hemisphere '%c'\n",
                     spelled.plain[0].c_str(), spelled.plain[1].c_str(), spelled.plain[2].c_str(),
                     spelled.minus, spelled.hemisphere ? spelled.hemisphere : '-');
    } else {
        std::fprintf(stderr, "  expected: not a number\n");
    }
    __builtin_trap();
}

// Compares representations, not values: == would let 0.0 pass for -0.0 and would call a NaN
// different from itself.
bool same_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to pick the kind from.
    if (size == 0) {
        return 0;
    }
    constexpr FieldKind kinds[] = {FieldKind::latitude_degrees, FieldKind::longitude_degrees,
                                   FieldKind::minutes, FieldKind::seconds};
    // The remainder keeps the index inside the array: a first byte of 6 gives 6 % 4 = 2, the
    // minutes. A fifth kind needs the divisor changed along with the array.
    const FieldKind kind = kinds[data[0] % 4];
    // An input of one byte gives an empty text. The view carries its length, so a NUL byte in the
    // input stays part of the text.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const FieldReading reading = read_field_number(text, kind);
    const std::optional<field_text_model::Number> expected = field_text_model::read(text, kind);
    const auto* number = std::get_if<FieldNumber>(&reading);
    if (!expected) {
        if (number != nullptr) {
            disagree(text, reading, expected, "accepted a text outside the grammar");
        }
        // Both readers turned the text down, which is agreement.
        return 0;
    }
    if (number == nullptr) {
        disagree(text, reading, expected, "rejected a number");
    }
    if (number->out_of_range != expected->out_of_range) {
        disagree(text, reading, expected, "within the double range or not");
    }
    // Beyond the double range a magnitude is only said to be too large.
    if (!expected->out_of_range) {
        if (!same_bits(number->magnitude, expected->magnitudes[0])) {
            disagree(text, reading, expected, "magnitude differs from strtod's");
        }
        // Parts are compared when the library reports them; whether it should have reported them
        // is checked below, for numbers out of range too.
        if (number->parts && (!same_bits(number->parts->minutes, expected->magnitudes[1]) ||
                              !same_bits(number->parts->seconds, expected->magnitudes[2]))) {
            disagree(text, reading, expected, "a part differs from strtod's");
        }
    }
    if (number->parts.has_value() != expected->spelled.whole_coordinate) {
        disagree(text, reading, expected, "whole coordinate or not");
    }
    if (number->minus != expected->spelled.minus ||
        number->hemisphere != expected->spelled.hemisphere ||
        number->blank != expected->spelled.blank) {
        disagree(text, reading, expected, "sign marks or blankness differ");
    }
    return 0;
}
