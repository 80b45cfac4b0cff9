// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// On Windows the program is linked with a static Qt, which has only the plug-ins that the build
// imported: the window must still come up on the native platform and in the native style.

#include "application_setup.h"
#include "converter_window.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTest>

class WindowsPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void runs_on_the_windows_platform() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    }

    void buttons_are_drawn_in_the_native_style() {
        tarnwick::ConverterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* convert = window.findChild<QPushButton*>(QStringLiteral("Command1"));
        QVERIFY(convert != nullptr);
        QCOMPARE(convert->style()->name(), QStringLiteral("windowsvista"));
    }
};

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tarnwick::set_up_application();
    WindowsPlatformTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "windows_platform_test.moc"
