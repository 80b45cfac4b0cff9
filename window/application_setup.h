// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace tarnwick {

/// Gives the application its identity (name "tarnwick", the version, icon, desktop entry)
/// and its default font. Call once the QApplication exists, before the window is created.
void set_up_application();

/// Gives the controls of `window` whose description names "MS Sans Serif" the face that draws
/// it here, where that is another: a scalable one where "MS Sans Serif" has only bitmaps.
void use_classic_face_as_drawn(QWidget& window);

} // namespace tarnwick
