// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

class QLineEdit;

namespace tarnwick {

/// Keeps the start of `field`'s text in view while the person is not editing it: where a number
/// is wider than the field, its sign and leading digits show, not its end. A line edit scrolls
/// to its cursor, and setText() leaves the cursor after the last character; so whenever the
/// field is not the one with the keyboard focus, its cursor goes back to the start: now, after
/// any change that moves it (a new text), and when the focus leaves it for another control. The
/// field with the focus keeps the cursor where the person put it.
void keep_text_start_in_view(QLineEdit& field);

} // namespace tarnwick
