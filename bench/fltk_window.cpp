// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// For context in the start-up benchmark: a window of tarnwick's size with one label, in FLTK 1.3,
// a much smaller toolkit than Qt.

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

int main(int argc, char* argv[]) {
    Fl_Window window(421, 213, "floor");
    Fl_Box label(32, 8, 49, 17, "degrees");
    window.end();
    window.show(argc, argv);
    return Fl::run();
}
