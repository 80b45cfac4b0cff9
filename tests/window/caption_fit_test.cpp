// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// Captions against the face that Qt actually draws: run under several fontconfig set-ups and
// scale factors (see CMakeLists.txt), every label and button of the window must show its whole
// caption, and a control's font may shrink only when its caption would not fit otherwise.

#include "application_setup.h"
#include "caption_fit.h"
#include "converter_window.h"
#include "text_room.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QString caption(const QWidget* control) {
    return control->property("text").toString();
}

// Empty when the caption fits in `font`, or else what does not fit.
QString overflow(QWidget* control, const QFont& font) {
    const QFontMetrics metrics(font);
    const QRect room = text_room(control);
    const int width = metrics.horizontalAdvance(caption(control));
    if (width <= room.width() && metrics.height() <= room.height()) {
        return {};
    }
    return QStringLiteral("'%1' in %2 %3 pt needs %4x%5 px, has %6x%7")
        .arg(caption(control), QFontInfo(font).family())
        .arg(font.pointSizeF())
        .arg(width)
        .arg(metrics.height())
        .arg(room.width())
        .arg(room.height());
}

QFont at_size(QFont font, qreal points) {
    font.setPointSizeF(points);
    return font;
}

// What a fitted control must satisfy: its caption fits, its font is the designed one unless
// the designed one did not fit, and then it is smaller by no more than it had to be.
void verify_fitted(QWidget* control, const QFont& designed) {
    const QFont& font = control->font();
    QVERIFY2(overflow(control, font).isEmpty(), qPrintable(overflow(control, font)));
    QCOMPARE(font.family(), designed.family());
    QCOMPARE(font.weight(), designed.weight());
    if (overflow(control, designed).isEmpty()) {
        QCOMPARE(font.pointSizeF(), designed.pointSizeF());
        return;
    }
    QVERIFY(font.pointSizeF() < designed.pointSizeF());
    const QFont larger = at_size(font, font.pointSizeF() + 0.25);
    QVERIFY2(!overflow(control, larger).isEmpty(),
             qPrintable(QStringLiteral("shrunk to %1 pt, but %2 pt fits too")
                            .arg(font.pointSizeF())
                            .arg(larger.pointSizeF())));
}

} // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    // The program's own set-up: its font, above all, which the captions are fitted in.
    void initTestCase() { tarnwick::set_up_application(); }
    void draws_the_expected_face();
    void window_captions_data();
    void window_captions();
    void single_control_data();
    void single_control();
};

// The registrations name the face their fontconfig set-up leaves; a set-up that silently did
// not take would make the other tests pass for nothing.
void CaptionFitTest::draws_the_expected_face() {
    const QString expected = qEnvironmentVariable("TARNWICK_EXPECTED_FACE");
    if (expected.isEmpty()) {
        QSKIP("this run names no face");
    }
    const tarnwick::ConverterWindow window;
    const auto* label = window.findChild<QLabel*>(QStringLiteral("Label8"));
    QVERIFY(label != nullptr);
    QCOMPARE(QFontInfo(label->font()).family(), expected);
}

void CaptionFitTest::window_captions_data() {
    QTest::addColumn<qreal>("point_size");
    QTest::addColumn<bool>("bold");
    // The sizes the window was laid out for.
    for (const char* label :
         {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"}) {
        QTest::newRow(label) << 8.25 << false;
    }
    QTest::newRow("Command1") << 9.75 << true;
    QTest::newRow("Command2") << 24.0 << false;
}

void CaptionFitTest::window_captions() {
    QFETCH(qreal, point_size);
    QFETCH(bool, bold);
    tarnwick::ConverterWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* control = window.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    QVERIFY(qobject_cast<const QLabel*>(control) || qobject_cast<const QPushButton*>(control));

    QFont designed = at_size(QApplication::font(), point_size);
    designed.setBold(bold);
    verify_fitted(control, designed);
}

void CaptionFitTest::single_control_data() {
    QTest::addColumn<bool>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("point_size");
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("label with room to spare")
        << false << QStringLiteral("decimal degrees") << QSize(300, 30) << 8.25 << 0 << false;
    QTest::newRow("label too narrow")
        << false << QStringLiteral("decimal degrees") << QSize(50, 17) << 8.25 << 0 << true;
    QTest::newRow("label too low")
        << false << QStringLiteral("Lat:") << QSize(100, 8) << 8.25 << 0 << true;
    QTest::newRow("margin takes the room")
        << false << QStringLiteral("degrees") << QSize(60, 40) << 8.25 << 15 << true;
    QTest::newRow("button too narrow")
        << true << QStringLiteral("Convert") << QSize(40, 25) << 9.75 << 0 << true;
    QTest::newRow("large button") << true << QStringLiteral("Exit") << QSize(40, 40) << 24.0 << 0
                                  << true;
}

void CaptionFitTest::single_control() {
    QFETCH(bool, button);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(qreal, point_size);
    QFETCH(int, margin);
    QFETCH(bool, shrinks);

    QWidget window;
    QWidget* control = nullptr;
    if (button) {
        control = new QPushButton(text, &window);
    } else {
        auto* label = new QLabel(text, &window);
        label->setMargin(margin);
        control = label;
    }
    control->resize(size);
    const QFont designed = at_size(control->font(), point_size);
    control->setFont(designed);

    tarnwick::fit_captions(window);
    verify_fitted(control, designed);
    QCOMPARE(control->font().pointSizeF() < point_size, shrinks);
}

QTEST_MAIN(CaptionFitTest)

#include "caption_fit_test.moc"
