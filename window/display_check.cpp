// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "display_check.h"

#include <QtGlobal>

#include <cstdlib>
#include <span>
#include <string_view>

namespace tarnwick {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
namespace {

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

/// Qt's own options that choose the platform or its display, with one dash or two as Qt takes
/// them.
bool chooses_platform_or_display(std::string_view argument) {
    if (argument.starts_with("--")) {
        argument.remove_prefix(1);
    }
    return argument == "-platform" || argument == "-display";
}

} // namespace
#endif

bool no_display_for_default_platform(int argc, const char* const* argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (is_set("DISPLAY") || is_set("WAYLAND_DISPLAY") || is_set("QT_QPA_PLATFORM")) {
        return false;
    }
    const std::span arguments(argv, static_cast<std::size_t>(argc));
    for (const char* argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
        if (chooses_platform_or_display(argument)) {
            return false;
        }
    }
    return true;
#else
    // Windows and macOS programs always have their desktop.
    static_cast<void>(argc);
    static_cast<void>(argv);
    return false;
#endif
}

} // namespace tarnwick
