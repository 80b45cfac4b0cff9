// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tarnwick {

/// True when Qt would look for a display with its default platform and there is none: on a
/// Linux or other Unix desktop no DISPLAY and no WAYLAND_DISPLAY, and neither `-platform`,
/// `-display` nor QT_QPA_PLATFORM chooses otherwise. Qt itself would abort there with a message
/// about its plug-ins. Call before the QApplication is made; `argv` is main's, read only.
bool no_display_for_default_platform(int argc, const char* const* argv);

} // namespace tarnwick
