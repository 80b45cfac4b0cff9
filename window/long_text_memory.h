// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

class QLineEdit;

namespace tarnwick {

/// No coordinate is written in this many characters; an edit this long is a paste by mistake.
inline constexpr int long_text_length = 100'000;

/// Bounds the memory that a very long edit (a paste of megabytes, or its removal) takes in
/// `field`, without changing the text it leaves: such an edit made with the keys (a paste, cut,
/// deletion or typing over a long selection) or a middle-button paste keeps no undo step, drops
/// the ones before it, and the memory it freed is given back to the system where the C library
/// allows it. Other edits, and the context menu's and drag and drop's, are the field's own.
void bound_long_text_memory(QLineEdit& field);

} // namespace tarnwick
