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

char ascii_symbol(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        return c;
    }
    switch (c) {
    case ' ':
    case '+':
    case '-':
    case '.':
    case '\'':
    case '"':
        return c;
    case '\t':
        return ' ';
    case ',':
        return '.';
    default:
        return '#';
    }
}

bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

} // namespace

std::string normalise_symbols(std::string_view utf8_text) {
    std::string symbols;
    symbols.reserve(utf8_text.size());
    std::string_view rest = utf8_text;
    while (!rest.empty()) {
        const char first = rest.front();
        if (static_cast<unsigned char>(first) < 0x80U) {
            if (rest.starts_with("''")) {
                symbols += '"';
                rest.remove_prefix(2);
            } else {
                symbols += ascii_symbol(first);
                rest.remove_prefix(1);
            }
            continue;
        }
        char symbol = '#';
        std::size_t length = 1;
        for (const LookAlike& look_alike : multi_byte_look_alikes) {
            if (rest.starts_with(look_alike.utf8)) {
                symbol = look_alike.symbol;
                length = look_alike.utf8.size();
                break;
            }
        }
        symbols += symbol;
        rest.remove_prefix(length);
        // A foreign character (or a broken sequence) becomes a single '#', not one per byte.
        if (symbol == '#') {
            while (!rest.empty() && is_continuation_byte(rest.front())) {
                rest.remove_prefix(1);
            }
        }
    }
    return symbols;
}

} // namespace tarnwick
