// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "field_number.h"

#include "text_normalisation.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace tarnwick {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char unit_mark(FieldKind kind) {
    switch (kind) {
    case FieldKind::latitude_degrees:
    case FieldKind::longitude_degrees:
        return '@';
    case FieldKind::minutes:
        return '\'';
    case FieldKind::seconds:
        return '"';
    }
    return 0;
}

bool is_hemisphere_of(FieldKind kind, char c) {
    switch (upper(c)) {
    case 'N':
    case 'S':
        return kind == FieldKind::latitude_degrees;
    case 'E':
    case 'W':
        return kind == FieldKind::longitude_degrees;
    default:
        return false;
    }
}

/// A cursor over the normalised symbols of one field.
class Scanner {
public:
    explicit Scanner(std::string_view symbols) : symbols_(symbols) {}

    std::size_t position() const { return position_; }
    bool at_end() const { return position_ == symbols_.size(); }
    char peek(std::size_t ahead = 0) const {
        return position_ + ahead < symbols_.size() ? symbols_[position_ + ahead] : '\0';
    }
    void advance(std::size_t count = 1) { position_ += count; }
    void skip_spaces() {
        while (peek() == ' ') {
            advance();
        }
    }
    std::size_t skip_digits() {
        const std::size_t start = position_;
        while (is_digit(peek())) {
            advance();
        }
        return position_ - start;
    }

private:
    std::string_view symbols_;
    std::size_t position_ = 0;
};

/// Consumes `digits [. digits] [e [sign] digits]` or `. digits [...]`; false if none is there.
/// An `e` not followed by exponent digits is left alone: in a longitude it is the East letter.
bool scan_unsigned_number(Scanner& scanner) {
    std::size_t digits = scanner.skip_digits();
    if (scanner.peek() == '.') {
        scanner.advance();
        digits += scanner.skip_digits();
    }
    if (digits == 0) {
        return false;
    }
    if (upper(scanner.peek()) == 'E') {
        const std::size_t sign_length = (scanner.peek(1) == '+' || scanner.peek(1) == '-') ? 1 : 0;
        if (is_digit(scanner.peek(1 + sign_length))) {
            scanner.advance(1 + sign_length);
            scanner.skip_digits();
        }
    }
    return true;
}

/// Tells overflow from underflow after std::from_chars reported result_out_of_range for both:
/// the decimal order of magnitude of the first significant digit decides.
bool order_of_magnitude_is_positive(std::string_view number) {
    const std::size_t exponent_at = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, exponent_at);
    std::int64_t exponent = 0;
    if (exponent_at != std::string_view::npos) {
        std::string_view digits = number.substr(exponent_at + 1);
        const bool negative = digits.front() == '-';
        if (digits.front() == '+' || digits.front() == '-') {
            digits.remove_prefix(1);
        }
        constexpr std::int64_t saturation = 1'000'000'000;
        for (const char digit : digits) {
            exponent = std::min(exponent * 10 + (digit - '0'), saturation);
        }
        exponent = negative ? -exponent : exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first_significant = mantissa.find_first_of("123456789");
    if (first_significant == std::string_view::npos) {
        return false;
    }
    const auto point_order = static_cast<std::int64_t>(point);
    const auto digit_order = static_cast<std::int64_t>(first_significant);
    const std::int64_t order =
        digit_order < point_order ? point_order - digit_order - 1 : point_order - digit_order;
    return order + exponent > 0;
}

/// True for a bare decimal like "31.53636": digits and at most one point, at least one digit.
/// Normalisation leaves such a text as it is and the grammar takes all of it as the number.
bool is_plain_decimal(std::string_view text) {
    std::size_t digits = 0;
    std::size_t points = 0;
    for (const char c : text) {
        if (is_digit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

/// The value of `digits`, a complete unsigned number of the grammar, with the signs already
/// read; a magnitude too small for a double becomes 0.
FieldReading read_magnitude(std::string_view digits, bool minus, char hemisphere) {
    double magnitude = 0.0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error == std::errc::result_out_of_range) {
        if (order_of_magnitude_is_positive(digits)) {
            return ReadError::out_of_range;
        }
        magnitude = 0.0;
    } else if (error != std::errc{} || end != digits.data() + digits.size()) {
        return ReadError::not_a_number;
    }
    return FieldNumber{magnitude, minus, hemisphere};
}

} // namespace

FieldReading read_field_number(std::string_view utf8_text, FieldKind kind) {
    // The common case, and the one worth being fast: nothing to fold, strip or mark.
    if (is_plain_decimal(utf8_text)) {
        return read_magnitude(utf8_text, false, 0);
    }
    const std::string symbols = normalise_symbols(utf8_text);
    Scanner scanner(symbols);
    FieldNumber number;

    scanner.skip_spaces();
    if (scanner.at_end()) {
        return number;
    }
    if (is_hemisphere_of(kind, scanner.peek())) {
        number.hemisphere = upper(scanner.peek());
        scanner.advance();
        scanner.skip_spaces();
    }
    if (scanner.peek() == '+' || scanner.peek() == '-') {
        number.minus = scanner.peek() == '-';
        scanner.advance();
    }
    const std::size_t number_start = scanner.position();
    if (!scan_unsigned_number(scanner)) {
        return ReadError::not_a_number;
    }
    const std::size_t number_end = scanner.position();
    scanner.skip_spaces();
    if (scanner.peek() == unit_mark(kind)) {
        scanner.advance();
        scanner.skip_spaces();
    }
    if (number.hemisphere == 0 && is_hemisphere_of(kind, scanner.peek())) {
        number.hemisphere = upper(scanner.peek());
        scanner.advance();
        scanner.skip_spaces();
    }
    if (!scanner.at_end() || (number.minus && number.hemisphere != 0)) {
        return ReadError::not_a_number;
    }

    const std::string_view digits =
        std::string_view(symbols).substr(number_start, number_end - number_start);
    return read_magnitude(digits, number.minus, number.hemisphere);
}

} // namespace tarnwick
