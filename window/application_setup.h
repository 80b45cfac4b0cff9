// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tarnwick {

/// Gives the application its identity (name "tarnwick", version "1.00", icon, desktop entry)
/// and its default font. Call once the QApplication exists, before the window is created.
void set_up_application();

} // namespace tarnwick
