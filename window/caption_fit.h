// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace tarnwick {

/// Shrinks the font of each label and push button on `window` whose caption, in the face that Qt
/// actually draws, is wider or taller than the room its control gives it: to the largest size,
/// in quarter points, at which it fits. A line edit's font shrinks the same way where a line of
/// its text is taller than the field; its width is left to the text, which scrolls. A control
/// whose text fits keeps its font untouched, so where the faces the layout was drawn for are
/// present, nothing changes. Geometry never changes.
///
/// Measures once; call it after the controls have their geometry and fonts.
void fit_captions(QWidget& window);

/// Runs fit_captions(window) when the window is first exposed, right before its first paint,
/// and again whenever what it measures changes: the window's font (which the application font
/// reaches it as), its style, its screen or the screen's dots per inch. Each time, the controls
/// first get back the fonts they had when this was called (a label or field without a font of
/// its own takes the window's again), so a font shrunk for an earlier face does not stay.
///
/// The first measurement loads the fonts, which the first paint loads anyway; done in the
/// constructor, that loading would come ahead of the window's map and delay it.
void keep_captions_fitted(QWidget& window);

} // namespace tarnwick
