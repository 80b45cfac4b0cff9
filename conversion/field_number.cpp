// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "field_number.h"

#include "text_normalisation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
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

// The marks and letters of the grammar: a change here goes with the places that field_number.h
// lists.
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

/// Where an unsigned number lies in the normalised symbols, and whether it is bare digits.
struct NumberSpan {
    std::size_t start = 0;
    std::size_t end = 0;
    bool integer = false; // digits only: no separator, no exponent

    bool found() const { return end > start; }
};

/// Consumes `digits [. digits] [e [sign] digits]` or `. digits [...]`; an empty span if none is
/// there. An `e` not followed by exponent digits is left alone: it may be the East letter.
NumberSpan scan_unsigned_number(Scanner& scanner) {
    NumberSpan span{scanner.position(), scanner.position(), true};
    std::size_t digits = scanner.skip_digits();
    if (scanner.peek() == '.') {
        scanner.advance();
        digits += scanner.skip_digits();
        span.integer = false;
    }
    if (digits == 0) {
        return {};
    }
    if (upper(scanner.peek()) == 'E') {
        const std::size_t sign_length = (scanner.peek(1) == '+' || scanner.peek(1) == '-') ? 1 : 0;
        if (is_digit(scanner.peek(1 + sign_length))) {
            scanner.advance(1 + sign_length);
            scanner.skip_digits();
            span.integer = false;
        }
    }
    span.end = scanner.position();
    return span;
}

/// After a number: white space, the expected mark and white space again; false if the mark is
/// not there.
bool scan_mark(Scanner& scanner, char mark) {
    scanner.skip_spaces();
    if (scanner.peek() != mark) {
        return false;
    }
    scanner.advance();
    scanner.skip_spaces();
    return true;
}

bool starts_number(char c) {
    return is_digit(c) || c == '.';
}

/// The hemisphere letter that may close a field of this kind: either case on the degrees,
/// upper case only on the minutes and seconds (a lower-case `s` there may mean seconds).
bool is_closing_letter(FieldKind kind, char c) {
    if (kind == FieldKind::minutes || kind == FieldKind::seconds) {
        return c == 'N' || c == 'S' || c == 'E' || c == 'W';
    }
    return is_hemisphere_of(kind, c);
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

/// The value of `digits`, a complete unsigned number of the grammar; a magnitude too small for
/// a double becomes 0, one too large infinity.
std::optional<double> read_magnitude(std::string_view digits) {
    double magnitude = 0.0;
    const auto [end, status] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (status == std::errc::result_out_of_range) {
        return order_of_magnitude_is_positive(digits) ? std::numeric_limits<double>::infinity()
                                                      : 0.0;
    }
    if (status != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return magnitude;
}

/// The parts of a whole coordinate after its `D°`: `M′`, or `M′S″` with bare-digit minutes (the
/// seconds span is empty for `M′`); nothing when a part lacks its mark.
struct PartSpans {
    NumberSpan minutes;
    NumberSpan seconds;
};

std::optional<PartSpans> scan_coordinate_parts(Scanner& scanner) {
    PartSpans parts;
    parts.minutes = scan_unsigned_number(scanner);
    if (!parts.minutes.found() || !scan_mark(scanner, '\'')) {
        return std::nullopt;
    }
    if (!parts.minutes.integer || !starts_number(scanner.peek())) {
        return parts;
    }
    parts.seconds = scan_unsigned_number(scanner);
    if (!parts.seconds.found() || !scan_mark(scanner, '"')) {
        return std::nullopt;
    }
    return parts;
}

} // namespace

FieldReading read_field_number(std::string_view utf8_text, FieldKind kind) {
    // The common case, and the one worth being fast: nothing to fold, strip or mark.
    if (is_plain_decimal(utf8_text)) {
        const std::optional<double> magnitude = read_magnitude(utf8_text);
        if (!magnitude) {
            return ReadError::not_a_number;
        }
        FieldNumber number;
        number.magnitude = *magnitude;
        number.out_of_range = std::isinf(*magnitude);
        return number;
    }
    const std::string symbols = normalise_symbols(utf8_text);
    Scanner scanner(symbols);
    FieldNumber number;
    const bool degrees =
        kind == FieldKind::latitude_degrees || kind == FieldKind::longitude_degrees;

    scanner.skip_spaces();
    if (scanner.at_end()) {
        number.blank = true;
        return number;
    }
    if (degrees && is_hemisphere_of(kind, scanner.peek())) {
        number.hemisphere = upper(scanner.peek());
        scanner.advance();
        scanner.skip_spaces();
    }
    if (scanner.peek() == '+' || scanner.peek() == '-') {
        number.minus = scanner.peek() == '-';
        scanner.advance();
    }
    const NumberSpan first = scan_unsigned_number(scanner);
    if (!first.found()) {
        return ReadError::not_a_number;
    }
    std::optional<PartSpans> parts;
    if (scan_mark(scanner, unit_mark(kind)) && degrees && first.integer &&
        starts_number(scanner.peek())) {
        parts = scan_coordinate_parts(scanner);
        if (!parts) {
            return ReadError::not_a_number;
        }
    }
    if (number.hemisphere == 0 && is_closing_letter(kind, scanner.peek())) {
        number.hemisphere = upper(scanner.peek());
        scanner.advance();
        scanner.skip_spaces();
    }
    if (!scanner.at_end() || (number.minus && number.hemisphere != 0)) {
        return ReadError::not_a_number;
    }

    const std::string_view text(symbols);
    const auto magnitude_of = [&](const NumberSpan& span) {
        return span.found() ? read_magnitude(text.substr(span.start, span.end - span.start))
                            : std::optional<double>(0.0);
    };
    const std::optional<double> magnitude = magnitude_of(first);
    if (!magnitude) {
        return ReadError::not_a_number;
    }
    number.magnitude = *magnitude;
    number.out_of_range = std::isinf(*magnitude);
    if (parts) {
        const std::optional<double> minutes = magnitude_of(parts->minutes);
        const std::optional<double> seconds = magnitude_of(parts->seconds);
        if (!minutes || !seconds) {
            return ReadError::not_a_number;
        }
        number.parts = CoordinateParts{*minutes, *seconds};
        number.out_of_range = number.out_of_range || std::isinf(*minutes) || std::isinf(*seconds);
    }
    return number;
}

} // namespace tarnwick
