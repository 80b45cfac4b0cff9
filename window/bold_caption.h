// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

class QPushButton;

namespace tarnwick {

/// Makes the bold caption of `button` come out bold where the bold face of its family has the
/// regular face's letters: wine's own Tahoma Bold has them, with only the wider advances of a
/// bold. There the button asks for the regular face by its style name, at the same weight, which
/// the font engine then emboldens, as it does a family with no bold face. Elsewhere, and for a
/// caption that is not bold, the font is left as it is.
void keep_bold_caption_bold(QPushButton& button);

} // namespace tarnwick
