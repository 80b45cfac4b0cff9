// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// What a huge paste costs the window: a text of 10 MB pasted over the latitude's seconds, as a
// user pastes it (Ctrl+A, Ctrl+V), until the window has painted it; then `61` pasted over it.
// Prints the time of each paste, the peak memory during the huge one, and the resident memory
// before, after it and after `61`:
//
//     start_rss_kb=29000 paste_ms=5500 paste_peak_kb=900000 paste_rss_kb=590000 ...
//
// Runs the program's own window on whichever platform Qt is given (scripts/bench: offscreen).

#include "application_setup.h"
#include "converter_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

/// A line of /proc/self/status such as "VmHWM:   61234 kB", as its number.
long status_kb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key + ":")) {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return -1;
}

/// Starts a new peak: VmHWM is set back to the present resident memory.
void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// Pastes `text` over the whole of `field` with the keys a user presses, and waits until the
/// window has painted it; returns the milliseconds that took.
double paste_over(QLineEdit& field, const QString& text) {
    QApplication::clipboard()->setText(text);
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    field.window()->repaint();
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tarnwick::set_up_application();
    tarnwick::ConverterWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fputs("paste_benchmark: the window was not shown\n", stderr);
        return 1;
    }
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("Text3"));
    if (field == nullptr) {
        std::fputs("paste_benchmark: no field Text3\n", stderr);
        return 1;
    }
    field->setFocus();
    QApplication::processEvents();

    // Digits, as a number that is far too long: what a field may be handed by mistake.
    const QString huge(qsizetype{10} * 1000 * 1000, QLatin1Char('7'));
    const long start_rss = status_kb("VmRSS");
    reset_peak();
    const double paste_ms = paste_over(*field, huge);
    const long paste_peak = status_kb("VmHWM");
    const long paste_rss = status_kb("VmRSS");
    if (field->text() != huge) {
        std::fputs("paste_benchmark: the field does not hold the pasted text\n", stderr);
        return 1;
    }
    const double small_ms = paste_over(*field, QStringLiteral("61"));
    const long small_rss = status_kb("VmRSS");
    if (field->text() != QStringLiteral("61")) {
        std::fputs("paste_benchmark: the field does not hold 61 after the second paste\n", stderr);
        return 1;
    }
    std::printf("start_rss_kb=%ld paste_ms=%.0f paste_peak_kb=%ld paste_rss_kb=%ld "
                "small_paste_ms=%.0f small_rss_kb=%ld\n",
                start_rss, paste_ms, paste_peak, paste_rss, small_ms, small_rss);
    return 0;
}
