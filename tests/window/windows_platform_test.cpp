// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// On Windows the program is linked with a static Qt, which has only the plug-ins that the build
// imported: the window must still come up on the native platform and in the style that the
// platform asks for, whichever that is on this Windows version (windowsvista, windows11).

#include "application_setup.h"
#include "converter_window.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformtheme.h>

class WindowsPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tarnwick::set_up_application(); }

    void runs_on_the_windows_platform() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    }

    void buttons_are_drawn_in_the_style_the_platform_asks_for() {
        const QStringList wanted = QGuiApplicationPrivate::platformTheme()
                                       ->themeHint(QPlatformTheme::StyleNames)
                                       .toStringList();
        QVERIFY(!wanted.isEmpty());
        // The platform's first choice is linked in; Qt would fall back to a plainer one without
        // a word.
        QVERIFY2(QStyleFactory::keys().contains(wanted.first(), Qt::CaseInsensitive),
                 qPrintable(wanted.first() + QStringLiteral(" is missing; linked: ") +
                            QStyleFactory::keys().join(QStringLiteral(", "))));
        tarnwick::ConverterWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* convert = window.findChild<QPushButton*>(QStringLiteral("Command1"));
        QVERIFY(convert != nullptr);
        QCOMPARE(convert->style()->name().toLower(), wanted.first().toLower());
    }
};

QTEST_MAIN(WindowsPlatformTest)

#include "windows_platform_test.moc"
