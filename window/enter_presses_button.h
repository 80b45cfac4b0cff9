// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

class QPushButton;

namespace tarnwick {

/// Lets Enter (Return, or Enter on the keypad) press `button` while it has the focus, as Space
/// does. QPushButton does that only for an auto-default button, which styles draw with room for
/// a default-button frame: its bevel and the room its caption gets would change.
void press_on_enter(QPushButton& button);

} // namespace tarnwick
