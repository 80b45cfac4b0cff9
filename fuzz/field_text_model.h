// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// A second reader of the field grammar for the fuzzers and their corpus replay, built
// differently from the library's (code points, token classes, a state machine): it decides
// whether a text is a number and spells that number, or each part of a whole coordinate, for
// strtod, and glibc's strtod in the C locale gives the magnitudes. It changes with the library's
// grammar, and with the places that conversion/field_number.h lists. It can also enumerate its
// own forms, so that the corpus replay fails when no seed has one of them.

#pragma once

#include "field_number.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace field_text_model {

using tarnwick::FieldKind;

/// A number as the independent reader sees it: each part spelled for strtod (digits, '.',
/// exponent; no sign; empty for a blank text or a part the text does not have), with the sign
/// marks the text carried.
struct Spelling {
    std::array<std::string, 3> plain; // degrees (or the field's one number), minutes, seconds
    bool whole_coordinate = false;    // a degrees field with a minutes part
    bool blank = false;
    bool minus = false;
    char hemisphere = 0;
};

enum class Symbol {
    space,
    digit,
    point,
    plus,
    minus,
    e,
    letter,
    degrees_mark,
    minutes_mark,
    seconds_mark,
    foreign,
    end
};

struct Token {
    Symbol symbol;
    char ascii = 0;          // the digit, or the letter in upper case
    bool upper_case = false; // of a letter, as written

    // Spelt out: clang-tidy 14 takes a defaulted operator<=> for a use of 0 as a null pointer.
    friend bool operator<(const Token& a, const Token& b) {
        return std::tie(a.symbol, a.ascii, a.upper_case) <
               std::tie(b.symbol, b.ascii, b.upper_case);
    }
};

/// Where in `[letter] [sign] number [mark [minutes mark [seconds mark]]] [letter]` the tokens
/// read so far end.
enum class State {
    leading,    // white space only
    lettered,   // a hemisphere letter before the number
    sign,       // '+' or '-'
    lone_point, // a separator with no digit before it
    integer,    // digits
    fraction,   // digits and a separator, in either order
    exponent,   // 'e' after the digits: an exponent, or perhaps the East letter
    exp_sign,
    exp_digits,
    after_number, // white space after a number
    after_mark,
    after_letter,
    accepted,
    rejected,
};

/// One form of the grammar: a step of the reader that does not reject the text, from a state,
/// on a kind of token, to a state, in a field kind (any digit alike, any letter alike, the two
/// degrees fields alike: nothing else tells them apart); or, in a field kind, a letter in its
/// case that the reader takes as the hemisphere letter, before the number or after it.
struct Form {
    FieldKind kind;
    State from;
    Token token;
    State to;

    friend bool operator<(const Form& a, const Form& b) {
        return std::tie(a.kind, a.from, a.token, a.to) < std::tie(b.kind, b.from, b.token, b.to);
    }
};

/// What the reader met while a replay keeps a record: its forms, and the spelling of each
/// character it knows (a code point's UTF-8, or "''").
struct Record {
    std::set<Form> forms;
    std::set<std::string> spellings;
};

/// The record being kept, if any: the corpus replay checks with it that the seeds exercise
/// every form.
inline Record*& record() {
    static Record* kept = nullptr;
    return kept;
}

/// The code point of the well-formed UTF-8 sequence at `at`, or nothing (one byte is skipped).
inline std::optional<char32_t> decode(std::string_view text, std::size_t& at) {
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

/// Every Unicode white space (category Zs, and the controls and separators that break lines
/// or columns) and the invisible marks that web pages put into copied text.
inline bool is_white_space(char32_t code) {
    constexpr std::array<char32_t, 30> spaces{
        U'\t',     U'\n',     U'\v',     U'\f',     U'\r',     U' ',      U'\u0085', U'\u00A0',
        U'\u1680', U'\u2000', U'\u2001', U'\u2002', U'\u2003', U'\u2004', U'\u2005', U'\u2006',
        U'\u2007', U'\u2008', U'\u2009', U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F',
        U'\u3000', U'\u200B', U'\u200E', U'\u200F', U'\u2060', U'\uFEFF'};
    for (const char32_t space : spaces) {
        if (code == space) {
            return true;
        }
    }
    return false;
}

inline bool is_degrees(FieldKind kind) {
    return kind == FieldKind::latitude_degrees || kind == FieldKind::longitude_degrees;
}

inline Token classify(char32_t code) {
    if (is_white_space(code)) {
        return {Symbol::space};
    }
    if (code >= U'0' && code <= U'9') {
        return {Symbol::digit, static_cast<char>(code)};
    }
    switch (code) {
    case U'.':
    case U',':
        return {Symbol::point};
    case U'+':
        return {Symbol::plus};
    case U'-':
    case U'\u2212':
        return {Symbol::minus};
    case U'\u00B0':
    case U'\u00BA':
        return {Symbol::degrees_mark};
    case U'\'':
    case U'\u2032':
    case U'\u2019':
        return {Symbol::minutes_mark};
    case U'"':
    case U'\u2033':
    case U'\u201D':
        return {Symbol::seconds_mark};
    default:
        break;
    }
    const bool upper_case = code >= U'A' && code <= U'Z';
    if (code >= U'a' && code <= U'z') {
        code -= U'a' - U'A';
    } else if (!upper_case) {
        return {Symbol::foreign};
    }
    const auto letter = static_cast<char>(code);
    if (letter == 'E') {
        return {Symbol::e, letter, upper_case}; // an exponent, or perhaps the East letter
    }
    if (letter == 'N' || letter == 'S' || letter == 'W') {
        return {Symbol::letter, letter, upper_case};
    }
    return {Symbol::foreign};
}

/// The text as tokens, closed by Symbol::end; "''" is one seconds mark wherever it stands.
inline std::vector<Token> tokenise(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        if (text.substr(at, 2) == "''") {
            tokens.push_back({Symbol::seconds_mark});
            at += 2;
        } else {
            const std::optional<char32_t> code = decode(text, at);
            tokens.push_back(code ? classify(*code) : Token{Symbol::foreign});
        }
        if (record() != nullptr && tokens.back().symbol != Symbol::foreign) {
            record()->spellings.emplace(text.substr(start, at - start));
        }
    }
    tokens.push_back({Symbol::end});
    return tokens;
}

class Reader {
public:
    explicit Reader(FieldKind kind) : kind_(kind) {}

    std::optional<Spelling> read(std::string_view text) {
        for (const Token& token : tokenise(text)) {
            if (!step(token)) {
                return std::nullopt;
            }
        }
        if (state_ != State::accepted || (expected_.minus && expected_.hemisphere != 0)) {
            return std::nullopt;
        }
        expected_.whole_coordinate = part_ > 0;
        return expected_;
    }

    /// Reads one more token; false when the text is no number.
    bool step(const Token& token) {
        const State from = state_;
        const bool lettered = expected_.hemisphere != 0;
        state_ = next(token);
        if (state_ == State::rejected) {
            return false;
        }
        if (record() != nullptr) {
            const bool alike = token.symbol == Symbol::digit || token.symbol == Symbol::letter ||
                               token.symbol == Symbol::e;
            const FieldKind kind = is_degrees(kind_) ? FieldKind::latitude_degrees : kind_;
            record()->forms.insert({kind, from, alike ? Token{token.symbol} : token, state_});
        }
        if (record() != nullptr && !lettered && expected_.hemisphere != 0) {
            // The letter taken, before the number or after it: this token, or the 'e' before it.
            const Token letter =
                from == State::exponent ? Token{Symbol::e, 'E', exponent_upper_case_} : token;
            const State where = from == State::leading ? State::leading : State::after_number;
            record()->forms.insert({kind_, where, letter, State::after_letter});
        }
        return true;
    }

    State state() const { return state_; }

    /// Everything the reader's next steps depend on: two readers alike here take the same
    /// steps on the same tokens.
    auto situation() const {
        return std::tuple{state_, part_, integer_, expected_.hemisphere != 0, exponent_upper_case_};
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
                expected_.blank = true;
                return State::accepted;
            }
            if (is_degrees(kind_) && letter(token)) {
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
                integer_ = false;
                return append('.', State::fraction);
            }
            [[fallthrough]];
        case State::fraction:
            if (s == Symbol::digit) {
                return append(token.ascii, state_);
            }
            if (s == Symbol::e) {
                exponent_upper_case_ = token.upper_case;
                return append('e', State::exponent);
            }
            return after_number(token);
        case State::exponent:
            if (s == Symbol::digit) {
                integer_ = false;
                return append(token.ascii, State::exp_digits);
            }
            if (s == Symbol::plus || s == Symbol::minus) {
                integer_ = false;
                return append(s == Symbol::minus ? '-' : '+', State::exp_sign);
            }
            // No exponent after all: the 'e' can only be the East letter, and a minutes or
            // seconds part needs its mark before any letter.
            expected_.plain[part_].pop_back();
            if (part_ > 0 || !letter({Symbol::e, 'E', exponent_upper_case_})) {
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
            if (letter(token)) {
                return State::after_letter;
            }
            return next_part(token);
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
        integer_ = true;
        if (token.symbol == Symbol::digit) {
            return append(token.ascii, State::integer);
        }
        if (token.symbol == Symbol::point) {
            integer_ = false;
            return append('.', State::lone_point);
        }
        return State::rejected;
    }

    /// After a degrees mark or a minutes mark, in a degrees field: the next part of a whole
    /// coordinate may start, if the part before it had bare digits.
    State next_part(const Token& token) {
        const bool may_follow = is_degrees(kind_) && integer_ && part_ < 2;
        if (!may_follow || (token.symbol != Symbol::digit && token.symbol != Symbol::point)) {
            return State::rejected;
        }
        ++part_;
        return digits_start(token);
    }

    Symbol own_mark() const {
        if (part_ == 1) {
            return Symbol::minutes_mark;
        }
        if (part_ == 2) {
            return Symbol::seconds_mark;
        }
        switch (kind_) {
        case FieldKind::minutes:
            return Symbol::minutes_mark;
        case FieldKind::seconds:
            return Symbol::seconds_mark;
        default:
            return Symbol::degrees_mark;
        }
    }

    State after_number(const Token& token) {
        if (token.symbol == Symbol::space) {
            return State::after_number;
        }
        if (token.symbol == own_mark()) {
            return State::after_mark;
        }
        if (part_ > 0) {
            return State::rejected; // a minutes or seconds part without its mark
        }
        if (token.symbol == Symbol::end) {
            return State::accepted;
        }
        return letter(token) ? State::after_letter : State::rejected;
    }

    /// Takes the token as the field's one hemisphere letter, if it can be that: the kind's
    /// own letters in either case on the degrees, any of N S E W in upper case elsewhere.
    bool letter(const Token& token) {
        if ((token.symbol != Symbol::letter && token.symbol != Symbol::e) ||
            expected_.hemisphere != 0) {
            return false;
        }
        bool allowed = false;
        switch (kind_) {
        case FieldKind::latitude_degrees:
            allowed = token.ascii == 'N' || token.ascii == 'S';
            break;
        case FieldKind::longitude_degrees:
            allowed = token.ascii == 'E' || token.ascii == 'W';
            break;
        case FieldKind::minutes:
        case FieldKind::seconds:
            allowed = token.upper_case;
            break;
        }
        if (allowed) {
            expected_.hemisphere = token.ascii;
        }
        return allowed;
    }

    State append(char c, State then) {
        expected_.plain[part_] += c;
        return then;
    }

    FieldKind kind_;
    State state_ = State::leading;
    Spelling expected_;
    std::size_t part_ = 0; // 0: the field's number or the degrees, 1: minutes, 2: seconds
    bool integer_ = false; // the current part has bare digits so far
    bool exponent_upper_case_ = false; // of the 'e' that may turn out to be the East letter
};

/// A field's text as the model reads it.
struct Number {
    Spelling spelled;
    std::array<double, 3> magnitudes{}; // degrees (or the field's one number), minutes, seconds
    bool out_of_range = false;          // a part beyond the double range
};

inline locale_t c_locale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

/// The number in `text`, each part through strtod (a part the text does not have is 0), or
/// nothing when the text is no number.
inline std::optional<Number> read(std::string_view text, FieldKind kind) {
    std::optional<Spelling> spelled = Reader(kind).read(text);
    if (!spelled) {
        return std::nullopt;
    }
    Number number{*spelled};
    for (std::size_t part = 0; part < number.magnitudes.size(); ++part) {
        const std::string& plain = spelled->plain[part];
        if (plain.empty()) {
            continue;
        }
        char* end = nullptr;
        errno = 0;
        number.magnitudes[part] = strtod_l(plain.c_str(), &end, c_locale());
        number.out_of_range =
            number.out_of_range || (errno == ERANGE && std::isinf(number.magnitudes[part]));
        if (*end != '\0') {
            std::fprintf(stderr, "field text model: its own spelling \"%s\" is no C number\n",
                         plain.c_str());
            __builtin_trap();
        }
    }
    return number;
}

inline std::string utf8(char32_t code) {
    const auto bits = [&](unsigned shift, unsigned lead) {
        return static_cast<char>(lead | ((static_cast<unsigned>(code) >> shift) & 0x3FU));
    };
    if (code < 0x80U) {
        return {static_cast<char>(code)};
    }
    if (code < 0x800U) {
        return {bits(6, 0xC0U), bits(0, 0x80U)};
    }
    if (code < 0x10000U) {
        return {bits(12, 0xE0U), bits(6, 0x80U), bits(0, 0x80U)};
    }
    return {bits(18, 0xF0U), bits(12, 0x80U), bits(6, 0x80U), bits(0, 0x80U)};
}

/// Every character the reader knows, as its UTF-8 spelling, and "''".
inline std::set<std::string> every_spelling() {
    std::set<std::string> spellings{"''"};
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if ((code < 0xD800 || code >= 0xE000) && classify(code).symbol != Symbol::foreign) {
            spellings.insert(utf8(code));
        }
    }
    return spellings;
}

/// One character for each token that the reader tells apart (any digit alike), found by going
/// through all code points; and the end of the text, as "".
inline std::map<Token, std::string> token_samples() {
    std::map<Token, std::string> samples{{Token{Symbol::end}, ""}};
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        Token token = classify(code);
        if (token.symbol == Symbol::digit) {
            token.ascii = 0; // the reader takes the same steps on every digit
        }
        if (code < 0xD800 || code >= 0xE000) {
            samples.try_emplace(token, utf8(code));
        }
    }
    return samples;
}

/// Every form of the grammar in every field kind, each with the shortest text that has it: the
/// reader's steps from every situation it can reach, on every token it tells apart.
inline std::map<Form, std::string> every_form() {
    Record* const kept = record();
    const std::map<Token, std::string> samples = token_samples();
    std::map<Form, std::string> forms;
    for (const FieldKind kind : {FieldKind::latitude_degrees, FieldKind::longitude_degrees,
                                 FieldKind::minutes, FieldKind::seconds}) {
        std::vector<std::pair<Reader, std::string>> reached{{Reader(kind), ""}};
        std::set<decltype(Reader(kind).situation())> seen{Reader(kind).situation()};
        for (std::size_t next = 0; next < reached.size(); ++next) { // breadth first
            for (const auto& [token, sample] : samples) {
                Record step;
                record() = &step;
                Reader reader = reached[next].first;
                const bool taken = reader.step(token);
                record() = nullptr;
                if (!taken) {
                    continue;
                }
                const std::string text = reached[next].second + sample;
                for (const Form& form : step.forms) {
                    forms.try_emplace(form, text);
                }
                if (reader.state() != State::accepted && seen.insert(reader.situation()).second) {
                    reached.emplace_back(reader, text);
                }
            }
        }
    }
    record() = kept;
    return forms;
}

inline constexpr std::array<const char*, 14> state_names{
    "leading",  "lettered",   "sign",         "lone_point", "integer",      "fraction", "exponent",
    "exp_sign", "exp_digits", "after_number", "after_mark", "after_letter", "accepted", "rejected"};

inline std::string escaped(std::string_view text) {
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

} // namespace field_text_model
