// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// Captions against the face that Qt actually draws: run under several fontconfig set-ups, scale
// factors and a platform theme that sets the desktop's font (see CMakeLists.txt), every label
// and button of the window must show its whole caption, and a control's font may shrink only
// when its caption would not fit otherwise; every field shows its text whole or from its start.

#include "application_setup.h"
#include "caption_fit.h"
#include "converter_window.h"
#include "text_room.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <map>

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

// What a fitted field must satisfy: a line of text fits its height, in the designed font or,
// where that is too tall, in a smaller size of it; its text shows whole or from its start.
void verify_fitted_field(QLineEdit* field, const QFont& designed) {
    const QFont& font = field->font();
    const int height = QFontMetrics(font).height();
    QVERIFY2(height <= text_room(field).height(),
             qPrintable(QStringLiteral("text %1 px high, room %2 px")
                            .arg(height)
                            .arg(text_room(field).height())));
    QCOMPARE(font.family(), designed.family());
    QVERIFY(font.pointSizeF() <= designed.pointSizeF());
    QVERIFY2(hidden_start(field).isEmpty(), qPrintable(hidden_start(field)));
}

// The application's font as the window was laid out against it, and the designed fonts of the
// two buttons, which no application font changes.
struct DesignedFonts {
    QFont labels;
    std::map<QString, QFont> buttons;
};

DesignedFonts designed_fonts(const QFont& application) {
    QFont convert = at_size(application, 9.75);
    convert.setBold(true);
    return {application,
            {{QStringLiteral("Command1"), convert},
             {QStringLiteral("Command2"), at_size(application, 24)}}};
}

// Every control of the window fitted, against labels and fields in `labels` and the buttons in
// their own designed fonts; every control where the description put it.
void verify_window_fitted(const QWidget& window, const DesignedFonts& designed) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        verify_fitted(label, designed.labels);
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        verify_fitted(button, designed.buttons.at(button->objectName()));
    }
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        verify_fitted_field(field, designed.labels);
    }
}

// The controls' places and sizes.
std::map<QString, QRect> geometries(const QWidget& window) {
    std::map<QString, QRect> places;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        places[control->objectName()] = control->geometry();
    }
    return places;
}

} // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    // The program's own set-up: its font, above all, which the captions are fitted in.
    void initTestCase() {
        tarnwick::set_up_application();
        classic = QApplication::font();
    }
    void draws_the_expected_face();
    void window_captions_data();
    void window_captions();
    void single_control_data();
    void single_control();
    void new_application_font_data();
    void new_application_font();

private:
    QFont classic; // the program's own font, before any platform theme's
};

// The registrations name the face their fontconfig set-up leaves; a set-up that silently did
// not take would make the other tests pass for nothing.
void CaptionFitTest::draws_the_expected_face() {
    const QString expected = qEnvironmentVariable("TARNWICK_EXPECTED_FACE");
    if (expected.isEmpty()) {
        QSKIP("this run names no face");
    }
    // As in the program, a platform theme sets its font once the window is up and the event
    // loop runs; this is the first test, so that it comes in after the window is shown.
    tarnwick::ConverterWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto* label = window.findChild<QLabel*>(QStringLiteral("Label8"));
    QVERIFY(label != nullptr);
    // qWaitFor rather than QTRY_COMPARE, whose Qt 6.8 form narrows its timeout (-Wconversion).
    // Waited for, then compared, so that a failure names the face that came instead.
    static_cast<void>(
        QTest::qWaitFor([&] { return QFontInfo(label->font()).family() == expected; }, 5000));
    QCOMPARE(QFontInfo(label->font()).family(), expected);
    const QFont labels = QApplication::font();
    verify_window_fitted(window, {labels, designed_fonts(classic).buttons});
}

void CaptionFitTest::window_captions_data() {
    QTest::addColumn<qreal>("point_size");
    QTest::addColumn<bool>("bold");
    // The labels take the application's font, whatever its size: the classic 8.25 pt that the
    // window was laid out for, or the desktop's where a platform theme sets one.
    for (const char* label :
         {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"}) {
        QTest::newRow(label) << 0.0 << false;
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

    QFont designed = point_size > 0 ? at_size(classic, point_size) : QApplication::font();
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

void CaptionFitTest::new_application_font_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<qreal>("point_size");
    // As a platform theme sets it once the window is up (qt6ct's default is DejaVu 12 pt).
    QTest::newRow("a wider face") << QStringLiteral("DejaVu Sans") << 8.25;
    QTest::newRow("a wider, larger face") << QStringLiteral("DejaVu Sans") << 12.0;
    QTest::newRow("a larger face") << QString() << 16.0;
    QTest::newRow("a smaller face") << QString() << 6.0;
}

void CaptionFitTest::new_application_font() {
    QFETCH(QString, face);
    QFETCH(qreal, point_size);
    tarnwick::ConverterWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
    const DesignedFonts designed = designed_fonts(classic);
    const std::map<QString, QRect> places = geometries(window);
    auto* convert = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(convert != nullptr);
    window.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("61 S"));
    QTest::mouseClick(convert, Qt::LeftButton); // the results' longest texts

    QFont desktop = at_size(before, point_size);
    if (!face.isEmpty()) {
        desktop.setFamily(face);
    }
    // Qt passes a new application font on to the widgets from the event loop.
    const auto holds = [&window](const QFont& font) {
        return window.font().family() == font.family() &&
               window.font().pointSizeF() == font.pointSizeF();
    };
    QApplication::setFont(desktop);
    QVERIFY(QTest::qWaitFor([&] { return holds(desktop); }, 5000));
    verify_window_fitted(window, {desktop, designed.buttons});
    QVERIFY(geometries(window) == places);

    // Convert in the new font, then back to the first one: nothing kept from the larger face.
    QTest::mouseClick(convert, Qt::LeftButton);
    verify_window_fitted(window, {desktop, designed.buttons});
    QApplication::setFont(before);
    QVERIFY(QTest::qWaitFor([&] { return holds(before); }, 5000));
    verify_window_fitted(window, {before, designed.buttons});
    QVERIFY(geometries(window) == places);
}

QTEST_MAIN(CaptionFitTest)

#include "caption_fit_test.moc"
