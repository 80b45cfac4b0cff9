// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// Differential fuzzing of read_field_number. A second reader of the field grammar, built
// differently (code points, token classes, a state machine), decides whether a text is a number
// and spells that number for strtod; glibc's strtod in the C locale then gives the magnitude
// the library must return, bit for bit. The first input byte picks the field kind.

#include "field_number.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using tarnwick::FieldKind;
using tarnwick::FieldNumber;
using tarnwick::FieldReading;
using tarnwick::ReadError;

/// A number as the independent reader sees it: spelled for strtod (digits, '.', exponent; no
/// sign; empty for a blank text), with the sign marks the text carried.
struct Expected {
    std::string plain;
    bool minus = false;
    char hemisphere = 0;
};

enum class Symbol { space, digit, point, plus, minus, e, letter, mark, foreign, end };

struct Token {
    Symbol symbol;
    char ascii = 0; // the digit, or the letter in upper case
};

/// The code point of the well-formed UTF-8 sequence at `at`, or nothing (one byte is skipped).
std::optional<char32_t> decode(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80U) {
        length = 1;
    } else if (lead >= 0xC2U && lead < 0xE0U) {
        length = 2;
    } else if (lead >= 0xE0U && lead < 0xF0U) {
        length = 3;
    } else if (lead >= 0xF0U && lead < 0xF5U) {
        length = 4;
    }
    if (length == 0 || at + length > text.size()) {
        ++at;
        return std::nullopt;
    }
    char32_t code = length == 1 ? lead : lead & (0x7FU >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0U) != 0x80U) {
            ++at;
            return std::nullopt;
        }
        code = (code << 6U) | (byte(i) & 0x3FU);
    }
    constexpr std::array<char32_t, 5> shortest{0, 0, 0x80, 0x800, 0x10000}; // by length
    if (code < shortest[length] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) {
        ++at; // an overlong form, a surrogate or beyond Unicode
        return std::nullopt;
    }
    at += length;
    return code;
}

bool is_own_mark(FieldKind kind, char32_t code) {
    switch (kind) {
    case FieldKind::latitude_degrees:
    case FieldKind::longitude_degrees:
        return code == U'\u00B0' || code == U'\u00BA';
    case FieldKind::minutes:
        return code == U'\'' || code == U'\u2032' || code == U'\u2019';
    case FieldKind::seconds:
        return code == U'"' || code == U'\u2033' || code == U'\u201D';
    }
    return false;
}

Token classify(FieldKind kind, char32_t code) {
    if (code == U' ' || code == U'\t' || code == U'\u00A0' || code == U'\u202F') {
        return {Symbol::space};
    }
    if (code >= U'0' && code <= U'9') {
        return {Symbol::digit, static_cast<char>(code)};
    }
    if (code == U'.' || code == U',') {
        return {Symbol::point};
    }
    if (code == U'+') {
        return {Symbol::plus};
    }
    if (code == U'-' || code == U'\u2212') {
        return {Symbol::minus};
    }
    if (is_own_mark(kind, code)) {
        return {Symbol::mark};
    }
    if (code >= U'a' && code <= U'z') {
        code -= U'a' - U'A';
    }
    if (code < U'A' || code > U'Z') {
        return {Symbol::foreign};
    }
    const auto letter = static_cast<char>(code);
    const bool latitude = kind == FieldKind::latitude_degrees;
    const bool longitude = kind == FieldKind::longitude_degrees;
    if (letter == 'E') {
        return {Symbol::e, letter}; // an exponent, or in a longitude perhaps the East letter
    }
    if ((latitude && (letter == 'N' || letter == 'S')) || (longitude && letter == 'W')) {
        return {Symbol::letter, letter};
    }
    return {Symbol::foreign};
}

/// The text as tokens, closed by Symbol::end; "''" is one seconds mark wherever it stands.
std::vector<Token> tokenise(std::string_view text, FieldKind kind) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at, 2) == "''") {
            tokens.push_back({kind == FieldKind::seconds ? Symbol::mark : Symbol::foreign});
            at += 2;
            continue;
        }
        const std::optional<char32_t> code = decode(text, at);
        tokens.push_back(code ? classify(kind, *code) : Token{Symbol::foreign});
    }
    tokens.push_back({Symbol::end});
    return tokens;
}

/// Where in `[letter] [sign] number [mark] [letter]` the tokens read so far end.
enum class State {
    leading,    // white space only
    lettered,   // a hemisphere letter before the number
    sign,       // '+' or '-'
    lone_point, // a separator with no digit before it
    integer,    // digits
    fraction,   // digits and a separator, in either order
    exponent,   // 'e' after the digits: an exponent, or in a longitude the East letter
    exp_sign,
    exp_digits,
    after_number, // white space after the number
    after_mark,
    after_letter,
    accepted,
    rejected,
};

class Reader {
public:
    explicit Reader(FieldKind kind) : kind_(kind) {}

    std::optional<Expected> read(std::string_view text) {
        for (const Token& token : tokenise(text, kind_)) {
            state_ = next(token);
            if (state_ == State::rejected) {
                return std::nullopt;
            }
        }
        if (state_ != State::accepted || (expected_.minus && expected_.hemisphere != 0)) {
            return std::nullopt;
        }
        return expected_;
    }

private:
    State next(const Token& token) {
        const Symbol s = token.symbol;
        switch (state_) {
        case State::leading:
            if (s == Symbol::space) {
                return State::leading;
            }
            if (s == Symbol::end) {
                return State::accepted;
            }
            if (letter(token)) {
                return State::lettered;
            }
            return number_start(token);
        case State::lettered:
            return s == Symbol::space ? State::lettered : number_start(token);
        case State::sign:
            return digits_start(token);
        case State::lone_point:
            return s == Symbol::digit ? append(token.ascii, State::fraction) : State::rejected;
        case State::integer:
            if (s == Symbol::point) {
                return append('.', State::fraction);
            }
            [[fallthrough]];
        case State::fraction:
            if (s == Symbol::digit) {
                return append(token.ascii, state_);
            }
            return s == Symbol::e ? append('e', State::exponent) : after_number(token);
        case State::exponent:
            if (s == Symbol::digit) {
                return append(token.ascii, State::exp_digits);
            }
            if (s == Symbol::plus || s == Symbol::minus) {
                return append(s == Symbol::minus ? '-' : '+', State::exp_sign);
            }
            // No exponent after all: the 'e' can only be the East letter.
            expected_.plain.pop_back();
            if (!letter({Symbol::e, 'E'})) {
                return State::rejected;
            }
            state_ = State::after_letter;
            return next(token);
        case State::exp_sign:
            return s == Symbol::digit ? append(token.ascii, State::exp_digits) : State::rejected;
        case State::exp_digits:
            return s == Symbol::digit ? append(token.ascii, state_) : after_number(token);
        case State::after_number:
            return after_number(token);
        case State::after_mark:
            if (s == Symbol::space) {
                return State::after_mark;
            }
            if (s == Symbol::end) {
                return State::accepted;
            }
            return letter(token) ? State::after_letter : State::rejected;
        case State::after_letter:
            if (s == Symbol::space) {
                return State::after_letter;
            }
            return s == Symbol::end ? State::accepted : State::rejected;
        case State::accepted:
        case State::rejected:
            break;
        }
        return State::rejected;
    }

    State number_start(const Token& token) {
        if (token.symbol == Symbol::plus || token.symbol == Symbol::minus) {
            expected_.minus = token.symbol == Symbol::minus;
            return State::sign;
        }
        return digits_start(token);
    }

    State digits_start(const Token& token) {
        if (token.symbol == Symbol::digit) {
            return append(token.ascii, State::integer);
        }
        return token.symbol == Symbol::point ? append('.', State::lone_point) : State::rejected;
    }

    State after_number(const Token& token) {
        switch (token.symbol) {
        case Symbol::space:
            return State::after_number;
        case Symbol::mark:
            return State::after_mark;
        case Symbol::end:
            return State::accepted;
        default:
            return letter(token) ? State::after_letter : State::rejected;
        }
    }

    /// Takes the token as the field's one hemisphere letter, if it can be that.
    bool letter(const Token& token) {
        const bool east = token.symbol == Symbol::e && kind_ == FieldKind::longitude_degrees;
        if ((token.symbol != Symbol::letter && !east) || expected_.hemisphere != 0) {
            return false;
        }
        expected_.hemisphere = token.ascii;
        return true;
    }

    State append(char c, State then) {
        expected_.plain += c;
        return then;
    }

    FieldKind kind_;
    State state_ = State::leading;
    Expected expected_;
};

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20U && byte < 0x7FU && c != '\\') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

[[noreturn]] void disagree(std::string_view text, const FieldReading& reading,
                           const std::optional<Expected>& expected, const char* why) {
    std::fprintf(stderr, "read_field_number disagrees: %s\n  text: \"%s\"\n", why,
                 escaped(text).c_str());
    if (const auto* number = std::get_if<FieldNumber>(&reading)) {
        std::fprintf(stderr, "  library: magnitude %a, minus %d, hemisphere '%c'\n",
                     number->magnitude, number->minus,
                     number->hemisphere ? number->hemisphere : '-');
    } else {
        std::fprintf(stderr, "  library: %s\n",
                     std::get<ReadError>(reading) == ReadError::out_of_range ? "out of range"
                                                                             : "not a number");
    }
    if (expected) {
        std::fprintf(stderr, "  expected: \"%s\", minus %d, hemisphere '%c'\n",
                     expected->plain.c_str(), expected->minus,
                     expected->hemisphere ? expected->hemisphere : '-');
    } else {
        std::fprintf(stderr, "  expected: not a number\n");
    }
    __builtin_trap();
}

bool is_error(const FieldReading& reading, ReadError error) {
    const auto* found = std::get_if<ReadError>(&reading);
    return found != nullptr && *found == error;
}

locale_t c_locale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    constexpr FieldKind kinds[] = {FieldKind::latitude_degrees, FieldKind::longitude_degrees,
                                   FieldKind::minutes, FieldKind::seconds};
    const FieldKind kind = kinds[data[0] % 4];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const FieldReading reading = read_field_number(text, kind);
    const std::optional<Expected> expected = Reader(kind).read(text);
    const auto* number = std::get_if<FieldNumber>(&reading);
    if (!expected) {
        if (!is_error(reading, ReadError::not_a_number)) {
            disagree(text, reading, expected, "accepted a text outside the grammar");
        }
        return 0;
    }

    double magnitude = 0.0;
    bool overflow = false;
    if (!expected->plain.empty()) {
        char* end = nullptr;
        errno = 0;
        magnitude = strtod_l(expected->plain.c_str(), &end, c_locale());
        overflow = errno == ERANGE && std::isinf(magnitude);
        if (*end != '\0') {
            disagree(text, reading, expected, "the fuzzer's own spelling is no C number");
        }
    }
    if (overflow) {
        if (!is_error(reading, ReadError::out_of_range)) {
            disagree(text, reading, expected, "a magnitude beyond the double range");
        }
        return 0;
    }
    if (number == nullptr) {
        disagree(text, reading, expected, "rejected a number");
    }
    if (std::bit_cast<std::uint64_t>(number->magnitude) !=
        std::bit_cast<std::uint64_t>(magnitude)) {
        disagree(text, reading, expected, "magnitude differs from strtod's");
    }
    if (number->minus != expected->minus || number->hemisphere != expected->hemisphere) {
        disagree(text, reading, expected, "sign marks differ");
    }
    return 0;
}
