// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace tarnwick {

/// Shrinks the font of each label and push button on `window` whose caption, in the face that Qt
/// actually draws, is wider or taller than the room its control gives it: to the largest size,
/// in quarter points, at which it fits. A control whose caption fits keeps its font untouched,
/// so where the faces the layout was drawn for are present, nothing changes.
///
/// Measures once; call it after the controls have their geometry and fonts.
void fit_captions(QWidget& window);

/// Runs fit_captions(window) once, when the window is first exposed, right before its first
/// paint. The first measurement loads the fonts, which the first paint loads anyway; done in
/// the constructor, that loading would come ahead of the window's map and delay it.
void fit_captions_before_first_paint(QWidget& window);

} // namespace tarnwick
