// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "text_normalisation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace tarnwick {
namespace {

// The characters of the grammar: a change here goes with the places that field_number.h lists.

/// The symbol of each ASCII character.
constexpr std::array<char, 128> ascii_symbols = [] {
    std::array<char, 128> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        const auto ch = static_cast<char>(c);
        const bool passes = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') ||
                            (ch >= 'A' && ch <= 'Z') || ch == ' ' || ch == '+' || ch == '-' ||
                            ch == '.' || ch == '\'' || ch == '"';
        table[c] = passes ? ch : '#';
    }
    for (const char space : {'\t', '\n', '\v', '\f', '\r'}) {
        table[static_cast<unsigned char>(space)] = ' ';
    }
    table[','] = '.';
    return table;
}();

/// The symbol of a code point beyond ASCII.
char symbol_of(char32_t code) {
    if (code >= U'\u2000' && code <= U'\u200B') { // the typographic spaces, zero width space
        return ' ';
    }
    switch (code) {
    case U'\u0085':
    case U'\u00A0':
    case U'\u1680':
    case U'\u200E':
    case U'\u200F':
    case U'\u2028':
    case U'\u2029':
    case U'\u202F':
    case U'\u205F':
    case U'\u2060':
    case U'\u3000':
    case U'\uFEFF':
        return ' ';
    case U'\u2212':
        return '-';
    case U'\u00B0':
    case U'\u00BA':
        return '@';
    case U'\u2032':
    case U'\u2019':
        return '\'';
    case U'\u2033':
    case U'\u201D':
        return '"';
    default:
        return '#';
    }
}

bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

/// The code point of the well-formed two- or three-byte sequence at the start of `text`, and
/// its length; nothing for any other sequence (all the look-alikes lie below U+10000).
std::optional<std::pair<char32_t, std::size_t>> decode_bmp(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(text[i]) & 0xFFU; };
    const std::uint32_t lead = byte(0);
    if (lead >= 0xC2U && lead < 0xE0U && text.size() >= 2 && is_continuation_byte(text[1])) {
        return std::pair{static_cast<char32_t>(((lead & 0x1FU) << 6U) | (byte(1) & 0x3FU)),
                         std::size_t{2}};
    }
    if (lead >= 0xE0U && lead < 0xF0U && text.size() >= 3 && is_continuation_byte(text[1]) &&
        is_continuation_byte(text[2])) {
        const auto code = static_cast<char32_t>(((lead & 0x0FU) << 12U) |
                                                ((byte(1) & 0x3FU) << 6U) | (byte(2) & 0x3FU));
        if (code >= 0x800U) { // not an overlong form
            return std::pair{code, std::size_t{3}};
        }
    }
    return std::nullopt;
}

} // namespace

std::string normalise_symbols(std::string_view utf8_text) {
    // Never longer than the text: every character becomes at most one symbol.
    std::string symbols(utf8_text.size(), '\0');
    std::size_t length = 0;
    std::size_t at = 0;
    while (at < utf8_text.size()) {
        const auto first = static_cast<unsigned char>(utf8_text[at]);
        if (first < 0x80U) {
            if (first == '\'' && at + 1 < utf8_text.size() && utf8_text[at + 1] == '\'') {
                symbols[length++] = '"';
                at += 2;
            } else {
                symbols[length++] = ascii_symbols[first];
                ++at;
            }
            continue;
        }
        const auto decoded = decode_bmp(utf8_text.substr(at));
        const char symbol = decoded ? symbol_of(decoded->first) : '#';
        symbols[length++] = symbol;
        at += decoded ? decoded->second : 1;
        // A foreign character (or a broken sequence) becomes a single '#', not one per byte.
        if (symbol == '#') {
            while (at < utf8_text.size() && is_continuation_byte(utf8_text[at])) {
                ++at;
            }
        }
    }
    symbols.resize(length);
    return symbols;
}

} // namespace tarnwick
