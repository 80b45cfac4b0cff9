// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "application_setup.h"
#include "converter_window.h"
#include "display_check.h"

#include <QApplication>

#include <cstdio>

// Stops with exit code 1 if no display is found, otherwise shows the window and returns the event
// loop's result.
int main(int argc, char* argv[]) {
    // Must precede QApplication, whose constructor aborts the process when it cannot reach a
    // display.
    if (tarnwick::no_display_for_default_platform(argc, argv)) {
        std::fputs("tarnwick: tarnwick is a desktop program, and no display was found "
                   "(neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    tarnwick::set_up_application();
    // Declared after the application so that it is destroyed first; widgets must not outlive it.
    tarnwick::ConverterWindow window;
    window.show();
    return QApplication::exec();
}
