// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// The toolkit floor for the start-up benchmark: the least a Qt Widgets program of tarnwick's
// size does before its window is on screen. A top-level widget as large as tarnwick's window
// with one label in it; no font, icon, style sheet or form.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(421, 213);
    QLabel label(QStringLiteral("degrees"), &window);
    label.move(32, 8);
    window.show();
    return QApplication::exec();
}
