// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "text_normalisation.h"

#include <array>

namespace tarnwick {
namespace {

struct LookAlike {
    std::string_view utf8;
    char symbol;
};

constexpr std::array multi_byte_look_alikes{
    LookAlike{"\u00A0", ' '},  LookAlike{"\u202F", ' '}, LookAlike{"\u2212", '-'},
    LookAlike{"\u00B0", '@'},  LookAlike{"\u00BA", '@'}, LookAlike{"\u2032", '\''},
    LookAlike{"\u2019", '\''}, LookAlike{"\u2033", '"'}, LookAlike{"\u201D", '"'},
};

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
    table['\t'] = ' ';
    table[','] = '.';
    return table;
}();

bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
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
        const std::string_view rest = utf8_text.substr(at);
        char symbol = '#';
        std::size_t size = 1;
        for (const LookAlike& look_alike : multi_byte_look_alikes) {
            if (rest.starts_with(look_alike.utf8)) {
                symbol = look_alike.symbol;
                size = look_alike.utf8.size();
                break;
            }
        }
        symbols[length++] = symbol;
        at += size;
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
