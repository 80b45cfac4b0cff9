// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

class QLineEdit;
class QWidget;

namespace tarnwick {

/// Shows `window`, a plain QWidget at the top, to assistive technology as what it is: a window
/// (a frame, through AT-SPI) named by its title. Qt would give a plain QWidget the role of a
/// filler, as if it were a part of some other window.
void expose_as_window(QWidget& window);

/// Has a screen reader say the new text of `field` (with the field's name) when it is next
/// idle, without moving the focus: the program wrote it, and the user is elsewhere. Needs Qt
/// 6.8's announcements; with an older Qt it does nothing.
void announce_text(QLineEdit& field);

} // namespace tarnwick
