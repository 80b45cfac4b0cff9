// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "application_setup.h"
#include "converter_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tarnwick::set_up_application();
    tarnwick::ConverterWindow window;
    window.show();
    return QApplication::exec();
}
