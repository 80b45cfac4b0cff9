// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

/// Folds the look-alike characters of a field's UTF-8 text into one ASCII symbol each, so that
/// the number grammar sees a single spelling of every character it knows:
///
/// | symbol | stands for                                                    |
/// |--------|---------------------------------------------------------------|
/// | ' '    | space, tab, U+00A0 and U+202F no-break spaces                 |
/// | '-'    | '-' and U+2212 minus sign                                     |
/// | '.'    | '.' and ',' (a comma is a decimal comma)                      |
/// | '@'    | degrees mark: U+00B0 degree sign, U+00BA ordinal indicator    |
/// | '\''   | minutes mark: '\'', U+2032 prime, U+2019 right quotation mark |
/// | '"'    | seconds mark: '"', "''", U+2033 double prime, U+201D          |
/// | '#'    | anything the grammar does not know, including invalid UTF-8   |
///
/// Digits, '+' and ASCII letters pass unchanged (letters are told apart later).
std::string normalise_symbols(std::string_view utf8_text);

} // namespace tarnwick
