// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

class QLineEdit;

namespace tarnwick {

/// Makes a double-click in `field` select the run of characters without white space under the
/// pointer, as the Windows edit control does, so that a number such as -61.47542676666667, 1e+05
/// or 41°18′55″N is taken whole (Qt's own word boundaries stop at the sign, the point, the
/// exponent and the marks). Dragging on after the double-click extends the selection by such
/// runs. The field's own handling of the double-click still runs first, so a third click still
/// selects everything; keys are left alone.
void select_whole_words_on_double_click(QLineEdit& field);

} // namespace tarnwick
