// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

/// Folds the look-alike characters of a field's UTF-8 text into one ASCII symbol each, so that
/// the number grammar sees a single spelling of every character it knows:
///
/// | symbol | stands for                                                              |
/// |--------|-------------------------------------------------------------------------|
/// | ' '    | white space: category Zs (space, U+00A0, U+1680, U+2000-U+200A, U+202F, |
/// |        | U+205F, U+3000), tab, LF, VT, FF, CR, U+0085, U+2028, U+2029; and the   |
/// |        | invisible U+200B, U+200E, U+200F, U+2060, U+FEFF that web pages carry   |
/// | '-'    | '-' and U+2212 minus sign                                               |
/// | '.'    | '.' and ',' (a comma is a decimal comma)                                |
/// | '@'    | degrees mark: U+00B0 degree sign, U+00BA ordinal indicator              |
/// | '\''   | minutes mark: '\'', U+2032 prime, U+2019 right quotation mark           |
/// | '"'    | seconds mark: '"', "''", U+2033 double prime, U+201D                    |
/// | '#'    | anything the grammar does not know, including invalid UTF-8             |
///
/// Digits, '+' and ASCII letters pass unchanged (letters are told apart later).
std::string normalise_symbols(std::string_view utf8_text);

} // namespace tarnwick
