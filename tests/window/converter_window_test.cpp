// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "application_setup.h"
#include "converter_window.h"
#include "text_room.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

using tarnwick::ConverterWindow;

// Drives a real ConverterWindow with simulated mouse, keyboard and clipboard input and checks its
// layout, its drawing, its focus order and the results it writes. The application is set up once;
// after that a new window is shown before each test or data row and destroyed afterwards, so no
// test sees text left by another. Data functions run before that window exists and therefore work
// from the tables and literals in the code. Tests that expect the program to end, or not to, run
// the event loop through exec_for and tell the outcome from its exit code.
class ConverterWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first window is made, so every window is built with the
    // program's own application settings.
    void initTestCase() { tarnwick::set_up_application(); }
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void text_boxes_are_plain_editable_fields();
    void nothing_is_clipped_data();
    void nothing_is_clipped();
    void convert_is_drawn_bold();
    void result_fields_show_a_whole_result();
    void fields_show_the_start_of_a_long_text();
    void double_click_selects_a_whole_number_data();
    void double_click_selects_a_whole_number();
    void drag_after_double_click_extends_by_whole_words_data();
    void drag_after_double_click_extends_by_whole_words();
    void triple_click_selects_everything();
    void starts_with_focus_in_first_field();
    void tab_cycle_data();
    void tab_cycle();
    void convert_fills_both_results_and_keeps_inputs();
    void keys_press_the_focused_button_data();
    void keys_press_the_focused_button();
    void typing_beyond_ascii_data();
    void typing_beyond_ascii();
    void enter_or_escape_in_a_field_runs_nothing_data();
    void enter_or_escape_in_a_field_runs_nothing();
    void exit_ends_the_event_loop();
    void closing_the_window_ends_the_event_loop();
    void pasted_coordinates_convert();

private:
    // Finds a child by both its type and its object name. A missing control ends the whole run
    // through qFatal, which is why callers use the result without a null test.
    template <typename Widget>
    Widget* control(const char* name) const {
        auto* widget = form->findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            qFatal("no %s named %s", Widget::staticMetaObject.className(), name);
        }
        return widget;
    }
    QLineEdit* text_box(const char* name) const { return control<QLineEdit>(name); }

    // Set by init() and emptied by cleanup(). It is null while a data function runs, so those
    // functions must not reach for a control.
    std::unique_ptr<ConverterWindow> form;
};

// Runs the event loop until something ends it, or for `milliseconds` at most, and returns its
// exit code, 1 when the time ran out. The time limit goes with the call: a QTimer::singleShot
// left waiting would end the loop of a later test.
int exec_for(int milliseconds) {
    // A local timer, destroyed on return, so a limit that has not yet run out is cancelled
    // together with the call.
    QTimer limit;
    limit.setSingleShot(true);
    // Exit code 1 is kept for the time limit; an ordinary quit gives 0, and callers tell the two
    // apart by that.
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    limit.start(milliseconds);
    return QCoreApplication::exec();
}

void ConverterWindowTest::init() {
    form = std::make_unique<ConverterWindow>();
    form->show();
    // Keyboard focus belongs to the active window. Without this wait QApplication::focusWidget()
    // could still be null when a test sends its first key.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void ConverterWindowTest::cleanup() {
    // Destroys the window before the next one is made, so that only one window is there to hold
    // the focus.
    form.reset();
}

void ConverterWindowTest::window() {
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(),
             QStringLiteral("Decimal Degrees = Degrees + minutes/60 + seconds/3600"));
    QCOMPARE(form->size(), QSize(421, 213));
    // Equal limits mean that the window cannot be resized; together with the size checked above
    // they fix it at 421 by 213.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(QApplication::applicationName(), QStringLiteral("tarnwick"));
    // The expected version is a macro from the build. It must be a string literal, since
    // QStringLiteral works on literals alone.
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral(TARNWICK_EXPECTED_VERSION));
    qInfo("classic face drawn with %s", qPrintable(QFontInfo(form->font()).family()));
    // The scale as dots per inch, which the runs under wine at each dpi check they got.
    qInfo("window drawn at %g dpi", 96.0 * form->devicePixelRatioF());

    // The icon must hold these three sizes itself: availableSizes() is asked first, because
    // pixmap() could also answer with a larger picture scaled down.
    const QIcon icon = QApplication::windowIcon();
    for (const int size : {16, 32, 48}) {
        const QSize expected(size, size);
        QVERIFY2(icon.availableSizes().contains(expected), qPrintable(QString::number(size)));
        // At a ratio of one: on a screen above 96 dpi, pixmap(size) is drawn larger.
        const QImage image = icon.pixmap(expected, 1.0).toImage();
        QCOMPARE(image.size(), expected);
        // A globe on a clear square, not pixels read in the wrong order or format.
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        // Clear in the corner and opaque in the middle: both are needed, as an empty picture would
        // pass the first check and a filled square the second.
        QCOMPARE(image.pixelColor(size / 2, size / 2).alpha(), 255);
    }
    // Copies of one QIcon share their cache key, so equal keys show that the window uses the
    // application's icon and not another one that looks the same.
    QCOMPARE(form->windowIcon().cacheKey(), icon.cacheKey());
}

// The window's control table: positions and sizes in twips (15 to a pixel at 96 dpi), the tab
// index, the alignment (0: the kind's default) and the font.
struct ControlRow {
    // The control's object name. It is also the tag of the data row, through which controls()
    // finds the widget, so it must be unique in the table.
    const char* name;
    // The exact Qt class name, as the meta-object reports it.
    const char* kind;
    const char* text;
    // Left, top, width and height. The values here are multiples of 15, so the division into
    // pixels leaves no remainder: 480 twips are 32 pixels and 2775 are 185.
    QRect twips;
    // Only the order counts, not the gaps: Tab goes from index 5 to 11. Labels have an index too,
    // but they are left out of the cycle.
    int tab_index;
    int alignment = 0;
    // The usual font is the default, so a row names a size or weight only where it differs, as the
    // two buttons do.
    qreal point_size = 8.25;
    int weight = QFont::Normal;
};

constexpr int centred = Qt::AlignCenter;

// Read by controls_data() for the look of the controls and by tab_cycle_data() for their order. A
// control that is moved, renamed or given another place in the tab order is therefore changed here
// once for both tests.
const ControlRow control_table[] = {
    {"Label3", "QLabel", "degrees", {480, 120, 735, 255}, 8},
    {"Label4", "QLabel", "minutes", {1200, 120, 735, 255}, 9},
    {"Label5", "QLabel", "seconds", {1920, 120, 735, 255}, 10},
    {"Command2", "QPushButton", "Exit", {3360, 240, 2775, 2775}, 17, 0, 24.0},
    {"Label1", "QLabel", "Lat:", {120, 360, 375, 255}, 6},
    {"Text1", "QLineEdit", "61", {480, 360, 495, 285}, 0, centred},
    {"Text2", "QLineEdit", "28", {1200, 360, 495, 285}, 1, centred},
    {"Text3", "QLineEdit", "31.53636", {1920, 360, 1095, 285}, 2, centred},
    {"Label2", "QLabel", "Lon:", {120, 840, 375, 255}, 7},
    {"Text4", "QLineEdit", "23", {480, 840, 495, 285}, 3, centred},
    {"Text5", "QLineEdit", "52", {1200, 840, 495, 285}, 4, centred},
    {"Text6", "QLineEdit", "20.72204", {1920, 840, 1095, 285}, 5, centred},
    {"Command1", "QPushButton", "Convert", {1080, 1440, 1095, 375}, 11, 0, 9.75, QFont::Bold},
    {"Label8", "QLabel", "decimal degrees", {1080, 2040, 1335, 255}, 16},
    {"Label6", "QLabel", "Lat:", {120, 2280, 375, 255}, 14},
    {"Text7", "QLineEdit", "0", {480, 2280, 2415, 285}, 12},
    {"Label7", "QLabel", "Lon:", {120, 2760, 375, 255}, 15},
    {"Text8", "QLineEdit", "0", {480, 2760, 2415, 285}, 13},
};

// Both the expected focus policy in controls() and the filter that builds the tab cycle, so the
// two tests cannot disagree about which controls take part.
bool takes_focus(const ControlRow& row) {
    return QLatin1String(row.kind) != QLatin1String("QLabel");
}

// Values must be streamed in the order of the columns, and each column's type must match the one
// that QFETCH names in controls().
void ConverterWindowTest::controls_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<bool>("focusable");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<qreal>("point_size");
    QTest::addColumn<int>("weight");
    for (const ControlRow& row : control_table) {
        QTest::newRow(row.name) << QString::fromLatin1(row.kind) << QString::fromLatin1(row.text)
                                << row.twips << takes_focus(row) << row.alignment << row.point_size
                                << row.weight;
    }
}

void ConverterWindowTest::controls() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QRect, twips);
    QFETCH(bool, focusable);
    QFETCH(int, alignment);
    QFETCH(qreal, point_size);
    QFETCH(int, weight);

    auto* widget = form->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(widget != nullptr, "control not found by name");
    // Compares the class by name, so a subclass with its own Q_OBJECT would fail here even though
    // the search above, for a QWidget, finds it.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    // The geometry below is relative to the parent, so the table's positions hold only for direct
    // children of the window.
    QCOMPARE(widget->parentWidget(), form.get());
    // Twips to pixels at 96 dpi: 15 twips a pixel.
    QCOMPARE(widget->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    QVERIFY(widget->isVisible());
    QVERIFY(widget->isEnabled());
    // The description's face, or where it has only bitmaps, the scalable face drawn for it.
    const QString family = widget->font().family();
    const QString classic = QStringLiteral("MS Sans Serif");
    // Either the classic name itself or one of the substitutes registered for it will do, since
    // the set-up may choose between them.
    QVERIFY2(family == classic || QFont::substitutes(classic).contains(family), qPrintable(family));
    // The size asked for, which must be the designed one exactly: a caption that had been shrunk
    // to fit would show up here.
    QCOMPARE(widget->font().pointSizeF(), point_size);
    // Drawn at that size, to the pixel: a bitmap face of a few sizes draws the 24 pt Exit at 20 px.
    const QFontInfo drawn(widget->font());
    // A point is 1/72 inch, so at 96 dpi 8.25 pt makes 11 pixels, 9.75 pt 13 and 24 pt 32. One
    // pixel either way allows for rounding, while the 20 pixels of a bitmap face are far outside.
    const qreal pixels = point_size * widget->logicalDpiY() / 72;
    QVERIFY2(qAbs(drawn.pixelSize() - pixels) <= 1,
             qPrintable(QStringLiteral("%1 pt wants %2 px, %3 draws %4 px")
                            .arg(point_size)
                            .arg(pixels)
                            .arg(drawn.family())
                            .arg(drawn.pixelSize())));
    QCOMPARE(widget->font().weight(), weight);
    QVERIFY(!widget->font().italic() && !widget->font().underline() && !widget->font().strikeOut());

    // The three kinds have no common base class with a text, so each is checked through its own
    // type.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), text);
        // Neither flag may be set, so no button presents itself as the one that Enter stands for
        // while the focus is elsewhere.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(box->text(), text);
        // Zero in the table means that nothing was asked for, and a QLineEdit then aligns left and
        // centres vertically.
        const int expected = alignment != 0 ? alignment : int(Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(int(box->alignment()), expected);
    }
    QCOMPARE(widget->focusPolicy() != Qt::NoFocus, focusable);
    // No caption marks an access key.
    QVERIFY(!text.contains(QLatin1Char('&')));
}

void ConverterWindowTest::text_boxes_are_plain_editable_fields() {
    // In the order of Text1 to Text8, as the loop pairs entry 0 with Text1 and entry 7 with Text8.
    // A screen reader has these names to go by, since the visible labels are separate widgets.
    const char* accessible[] = {"Latitude degrees",
                                "Latitude minutes",
                                "Latitude seconds",
                                "Longitude degrees",
                                "Longitude minutes",
                                "Longitude seconds",
                                "Latitude in decimal degrees",
                                "Longitude in decimal degrees"};
    for (int index = 0; index < 8; ++index) {
        const QByteArray name = "Text" + QByteArray::number(index + 1);
        const QLineEdit* box = text_box(name.constData());
        QVERIFY2(!box->isReadOnly(), name);
        QCOMPARE(box->echoMode(), QLineEdit::Normal);
        // A QLineEdit stops at 32767 characters unless told otherwise, so the window has to raise
        // the limit itself.
        QVERIFY2(box->maxLength() > 1'000'000, name);
        QCOMPARE(box->accessibleName(), QString::fromLatin1(accessible[index]));
    }
    // 100,000 digits are about three times the default limit; a field left at that limit would
    // return a shortened text in the comparison below.
    const QString long_text(100'000, QLatin1Char('7'));
    text_box("Text3")->setText(long_text);
    QCOMPARE(text_box("Text3")->text(), long_text);
}

// The texts are those the window starts with; longer results are measured in
// result_fields_show_a_whole_result().
void ConverterWindowTest::nothing_is_clipped_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Text1",
          "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Command1", "Command2"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void ConverterWindowTest::nothing_is_clipped() {
    QFETCH(QString, name);
    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    // Read as a Qt property, because labels, buttons and line edits each have one called "text"
    // and no cast is needed.
    QString text = widget->property("text").toString();
    const QFontMetrics metrics(widget->font());
    // The space left for text inside the control, which can be smaller than the widget. Width and
    // height are checked separately so that a failure names the one that is short.
    const QRect room = text_room(widget);
    QVERIFY2(metrics.horizontalAdvance(text) <= room.width(),
             qPrintable(QStringLiteral("'%1' needs %2 px, has %3 (font %4)")
                            .arg(text)
                            .arg(metrics.horizontalAdvance(text))
                            .arg(room.width())
                            .arg(QFontInfo(widget->font()).family())));
    QVERIFY2(
        metrics.height() <= room.height(),
        qPrintable(
            QStringLiteral("text %1 px high, room %2").arg(metrics.height()).arg(room.height())));
}

// How wide the strokes of `button`'s caption are drawn in its font: the ink of the caption (how
// much darker each pixel is than on the same button without it, 0 to 1) over the number of runs
// of mostly inked pixels along the rows, which is a vertical stroke's width in pixels.
double stroke_width(QPushButton& button) {
    const QString caption = button.text();
    // Two pictures of the same button, with and without its caption, so that the frame and
    // background cancel out and only the letters count.
    const QImage drawn = button.grab().toImage();
    button.setText(QString());
    const QImage bare = button.grab().toImage();
    // Puts the caption back before measuring, as the caller draws the button again in another
    // font.
    button.setText(caption);
    double ink = 0;
    int runs = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        // Starts afresh on each row, so that a stroke touching the right edge is not joined to one
        // on the next row.
        bool in_run = false;
        for (int x = 0; x < drawn.width(); ++x) {
            const int background = qGray(bare.pixel(x, y));
            // A background of 240 drawn as 60 gives 180/240 = 0.75. Pixels lighter than the bare
            // button count as zero, and the lower bound of 1 avoids a division by zero on black.
            const double darker = std::max(0, background - qGray(drawn.pixel(x, y))) /
                                  double(std::max(1, background));
            // Faint edge pixels add to the ink without starting a run. A row of 0.2, 0.9, 0.9 and
            // 0.3 has 2.3 of ink in one run, so the stroke counts as 2.3 pixels wide, finer than
            // whole pixels could tell.
            ink += darker;
            runs += darker > 0.5 && !in_run ? 1 : 0;
            in_run = darker > 0.5;
        }
    }
    // Without a run there is nothing to divide by; the caller has to treat 0 as no stroke found.
    return runs == 0 ? 0 : ink / runs;
}

// Convert's caption is bold as drawn, not only as asked for, against the same text drawn in the
// regular weight: a bold face (Liberation Sans, DejaVu Sans) draws strokes a half to nine tenths
// wider, and a regular face that the font engine emboldens (wine's Tahoma) a quarter (at 120 dpi)
// to three quarters (at 96); the bold Tahoma of wine's own fonts, which has the regular's
// letters, drew them no wider.
void ConverterWindowTest::convert_is_drawn_bold() {
    auto* convert = control<QPushButton>("Command1");
    const QFont bold = convert->font();
    const double bold_width = stroke_width(*convert);
    // Built from the family name alone, so weight and style fall back to normal. The size has to
    // be copied over, or the two widths would not be comparable.
    QFont regular(bold.family());
    regular.setPointSizeF(bold.pointSizeF());
    convert->setFont(regular);
    const double regular_width = stroke_width(*convert);
    convert->setFont(bold);
    qInfo("Convert's strokes in %s %s at weight %d: %.2f px; regular: %.2f px (%.2fx)",
          qPrintable(QFontInfo(bold).family()), qPrintable(QFontInfo(bold).styleName()),
          bold.weight(), bold_width, regular_width, bold_width / regular_width);
    // Needed before the ratio is tested: with no strokes found in either picture, 0 >= 1.15 * 0
    // would hold and the test would pass on a blank button.
    QVERIFY(regular_width > 0);
    // The limit of 1.15 lies between strokes that are no wider, a ratio of 1, and the smallest
    // widening expected, about 1.25.
    QVERIFY2(bold_width >= 1.15 * regular_width,
             qPrintable(QStringLiteral("strokes %1 px wide in bold, %2 px in regular")
                            .arg(bold_width)
                            .arg(regular_width)));
}

void ConverterWindowTest::result_fields_show_a_whole_result() {
    for (const char* name : {"Text7", "Text8"}) {
        QLineEdit* box = text_box(name);
        for (const QString& result :
             {QStringLiteral("-61.47542676666667"), QStringLiteral("-88.88888888888889"),
              QStringLiteral("invalid degrees")}) {
            // Measured against the field's own font and room without setting the text, so the
            // check does not depend on how the field scrolls.
            const int needed = QFontMetrics(box->font()).horizontalAdvance(result);
            QVERIFY2(needed <= text_room(box).width(), qPrintable(result));
        }
    }
}

// A number wider than its field shows its sign and leading digits: set, converted again to the
// same text, and typed in a field that the focus then leaves.
void ConverterWindowTest::fields_show_the_start_of_a_long_text() {
    const QString long_latitude = QStringLiteral("-61.4754267666666712345678901234567890");
    // setText() leaves the cursor at the end, and a line edit scrolls to keep its cursor in view.
    // The window has to bring the start back, in input and result fields alike.
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
        text_box(name)->setText(long_latitude);
        QVERIFY2(hidden_start(text_box(name)).isEmpty(), qPrintable(hidden_start(text_box(name))));
    }
    // The loop above has overwritten the inputs, so the latitude needs valid values again before
    // Convert can give a number.
    text_box("Text1")->setText(QStringLiteral("61 S"));
    text_box("Text2")->setText(QStringLiteral("28"));
    text_box("Text3")->setText(QStringLiteral("31.53636"));
    // The second click writes a text that is already there. QLineEdit sends no textChanged for an
    // equal text, so scrolling back on that signal alone would not be enough.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(text_box("Text7")->text(), QStringLiteral("-61.47542676666667"));
        QVERIFY2(hidden_start(text_box("Text7")).isEmpty(),
                 qPrintable(hidden_start(text_box("Text7"))));
    }

    QLineEdit* seconds = text_box("Text6");
    QTest::mouseClick(seconds, Qt::LeftButton);
    // The click may land anywhere in the text; End makes sure that the digits are added after it.
    QTest::keyClick(seconds, Qt::Key_End);
    QTest::keyClicks(seconds, QStringLiteral("123456789012345678901234567890"));
    // Also proves that the 30 digits overflow the field; otherwise the check after Tab would pass
    // without any scrolling.
    QVERIFY(!hidden_start(seconds).isEmpty()); // while typing, the end shows
    // Leaves the field as a user would. Convert follows Text6 in the tab order, and the focus
    // check makes sure that it really moved before the text is examined.
    QTest::keyClick(seconds, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>("Command1"));
    QVERIFY2(hidden_start(seconds).isEmpty(), qPrintable(hidden_start(seconds)));
}

// The middle of the character at `index` in `box`, which has the focus (so its cursor may move).
QPoint character_centre(QLineEdit* box, int index) {
    // The painted scroll position decides where a character is, so a field whose text has just
    // been set must be painted before it is measured.
    box->grab(); // a line edit scrolls when it paints
    // Moves the cursor, which also drops any selection, so positions have to be worked out before
    // the click whose selection is to be checked.
    const auto cursor_x = [box](int at) {
        box->setCursorPosition(at);
        return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    // Halfway between the cursor's place before the character and its place after it: 20 and 28
    // give 24. There must be a character at the index, as the position after it is used too.
    return {(cursor_x(index) + cursor_x(index + 1)) / 2, box->height() / 2};
}

// The column "at" counts characters from zero. In the result text, 0 is the minus, 3 the point and
// 8 a digit after it, and each must select the whole number.
void ConverterWindowTest::double_click_selects_a_whole_number_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("selected");
    const QString result = QStringLiteral("-61.47542676666667");
    QTest::newRow("a result's sign") << "Text7" << result << 0 << result;
    QTest::newRow("a result's digits after the point") << "Text7" << result << 8 << result;
    QTest::newRow("a result's point") << "Text8" << result << 3 << result;
    QTest::newRow("seconds' decimals") << "Text3"
                                       << "31.53636" << 5 << "31.53636";
    QTest::newRow("an exponent") << "Text3"
                                 << "1e+05" << 4 << "1e+05";
    QTest::newRow("an exponent's sign") << "Text6"
                                        << "1e+05" << 2 << "1e+05";
    // Character 5 is the minutes mark and 9 the final N. Without spaces the marks and the letter
    // all belong to one word.
    const QString coordinate = QStringLiteral("41\u00B018\u203255\u2033N");
    QTest::newRow("a whole coordinate's minutes mark") << "Text1" << coordinate << 5 << coordinate;
    QTest::newRow("a whole coordinate's hemisphere") << "Text4" << coordinate << 9 << coordinate;
    QTest::newRow("the number before a hemisphere") << "Text1"
                                                    << "61.5 S" << 1 << "61.5";
    // The no-break space is character 5 and the S character 6: it has to separate words just as a
    // plain space does.
    QTest::newRow("a hemisphere after a no-break space")
        << "Text7" << QStringLiteral("-61.5\u00A0S") << 6 << "S";
    // The middle one of three spaces: a double-click on white space takes the whole run, but
    // neither of its neighbours.
    QTest::newRow("white space between") << "Text8"
                                         << "61   S" << 3 << "   ";
}

void ConverterWindowTest::double_click_selects_a_whole_number() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, selected);
    QLineEdit* box = text_box(field.toLatin1().constData());
    box->setText(text);
    box->setFocus();
    // Taken after the text and focus are set, since it measures the text as the field now displays
    // it.
    const QPoint point = character_centre(box, at);
    QTest::mouseDClick(box, Qt::LeftButton, {}, point);
    QTest::mouseRelease(box, Qt::LeftButton, {}, point); // as a double-click ends
    QCOMPARE(box->selectedText(), selected);
    // Selecting must not edit: the field still holds exactly what was put in.
    QCOMPARE(box->text(), text);
}

void ConverterWindowTest::drag_after_double_click_extends_by_whole_words_data() {
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("selected");
    // In "-61.5 N 1e+05": a double-click on the 1 of 61, then a drag to the character `to`.
    QTest::newRow("within the word") << 2 << "-61.5";
    // Character 6 is the N, so the selection grows by the space and the letter.
    QTest::newRow("into the next word") << 6 << "-61.5 N";
    // Character 11 is the 0 of the exponent. The pointer stops inside the last word, yet the word
    // is taken to its end.
    QTest::newRow("into the exponent") << 11 << "-61.5 N 1e+05";
    // Character 5 is the space itself; touching it adds nothing to the word.
    QTest::newRow("into the space after") << 5 << "-61.5";
    // Dragging left past the starting point must not shrink the selection to the part between the
    // two points.
    QTest::newRow("back to the sign") << 0 << "-61.5";
}

void ConverterWindowTest::drag_after_double_click_extends_by_whole_words() {
    QFETCH(int, to);
    QFETCH(QString, selected);
    QLineEdit* box = text_box("Text7");
    box->setText(QStringLiteral("-61.5 N 1e+05"));
    box->setFocus();
    const QPoint from = character_centre(box, 2);
    // Both points are worked out before the double-click, because character_centre() moves the
    // cursor and would undo the selection.
    const QPoint target = character_centre(box, to);
    QTest::mouseDClick(box, Qt::LeftButton, {}, from); // leaves the button down, as a person does
    // Checked before the pointer moves, so that a wrong word is not mistaken for a fault in the
    // dragging.
    QCOMPARE(box->selectedText(), QStringLiteral("-61.5"));
    QTest::mouseMove(box, target);
    QTest::mouseRelease(box, Qt::LeftButton, {}, target);
    QCOMPARE(box->selectedText(), selected);
}

void ConverterWindowTest::triple_click_selects_everything() {
    QLineEdit* box = text_box("Text7");
    box->setText(QStringLiteral("-61.5 N"));
    box->setFocus();
    // One point serves all the clicks: Qt counts a third click as part of the series only when it
    // comes soon after the double-click and close to it.
    const QPoint at = character_centre(box, 1);
    QTest::mouseDClick(box, Qt::LeftButton, {}, at);
    QTest::mouseRelease(box, Qt::LeftButton, {}, at);
    // Shows that only the number was selected at first, so the whole text below is the work of the
    // third click.
    QCOMPARE(box->selectedText(), QStringLiteral("-61.5"));
    QTest::mouseClick(box, Qt::LeftButton, {}, at);
    QCOMPARE(box->selectedText(), QStringLiteral("-61.5 N"));
}

void ConverterWindowTest::starts_with_focus_in_first_field() {
    // Nothing has been clicked or typed yet, so this is the focus the window gives itself;
    // tab_cycle() relies on the same starting point.
    QCOMPARE(QApplication::focusWidget(), text_box("Text1"));
}

void ConverterWindowTest::tab_cycle_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QStringList>("visited");
    // Focus goes round the controls that take it in increasing tab index, starting in Text1.
    std::vector<ControlRow> cycle;
    std::copy_if(std::begin(control_table), std::end(control_table), std::back_inserter(cycle),
                 takes_focus);
    // The table is not in tab order: Exit comes fourth in it but has the highest index, 17, and so
    // goes to the end.
    std::sort(cycle.begin(), cycle.end(),
              [](const auto& a, const auto& b) { return a.tab_index < b.tab_index; });
    QStringList forward;
    for (const ControlRow& row : cycle) {
        forward << QString::fromLatin1(row.name);
    }
    // The two lists below are right only for a cycle that starts in Text1; a change to the table
    // that breaks this stops here.
    QCOMPARE(forward.first(), QStringLiteral("Text1"));
    // Copied before the first entry is moved to the end. Shift+Tab from Text1 visits Command2
    // first and returns to Text1 last, which is the sorted list read backwards.
    QStringList backward(forward.rbegin(), forward.rend());
    forward.append(forward.takeFirst()); // from Text1, Tab visits Text2 first and ends in Text1
    QTest::newRow("Tab") << Qt::Key_Tab << forward;
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab << backward;
}

void ConverterWindowTest::tab_cycle() {
    QFETCH(Qt::Key, key);
    QFETCH(QStringList, visited);
    QStringList seen;
    // As many presses as there are controls in the cycle, so the last one must arrive back at
    // Text1; this shows that the order closes on itself.
    for (int press = 0; press < visited.size(); ++press) {
        // The key goes to whichever control has the focus now, so one wrong step shows in the rest
        // of the list as well.
        QTest::keyClick(QApplication::focusWidget(), key);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, visited);
}

void ConverterWindowTest::convert_fills_both_results_and_keeps_inputs() {
    // One good latitude and one bad longitude in the same click: the error must stay in Text8 and
    // not keep Text7 from being filled. 61 + 28/60 + 31.53636/3600 is 61.47542676666667, and the S
    // makes it negative.
    text_box("Text1")->setText(QStringLiteral("61 S"));
    text_box("Text6")->setText(QStringLiteral("x"));
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    QCOMPARE(text_box("Text7")->text(), QStringLiteral("-61.47542676666667"));
    QCOMPARE(text_box("Text8")->text(), QStringLiteral("invalid seconds"));
    QCOMPARE(text_box("Text1")->text(), QStringLiteral("61 S"));
    QCOMPARE(text_box("Text6")->text(), QStringLiteral("x"));

    // With the field corrected, a second click must replace the earlier message by a number.
    text_box("Text6")->setText(QStringLiteral("20.72204"));
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    QCOMPARE(text_box("Text8")->text(), QStringLiteral("23.87242278888889"));
}

void ConverterWindowTest::keys_press_the_focused_button_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("exits");
    // Reached from Text1 by Tab, as a person would: six fields to Convert, three more to Exit.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Space", Qt::Key_Space, Qt::NoModifier},
                {"Return", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    // Three keys on two buttons make six rows. Only the rows on Exit expect the event loop to end.
    for (const auto& key : keys) {
        QTest::addRow("%s on Convert", key.name)
            << 6 << QStringLiteral("Command1") << key.key << key.modifiers << false;
        QTest::addRow("%s on Exit", key.name)
            << 9 << QStringLiteral("Command2") << key.key << key.modifiers << true;
    }
}

void ConverterWindowTest::keys_press_the_focused_button() {
    QFETCH(int, tabs);
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, exits);
    for (int press = 0; press < tabs; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Confirms that the count of Tabs led to the right button before the key is sent; a change in
    // the tab order fails here rather than with a confusing result.
    QCOMPARE(QApplication::focusWidget()->objectName(), button);
    // Queued so that it runs inside exec_for(): a quit requested before the event loop starts
    // would have no effect on it.
    QTimer::singleShot(
        0, [key, modifiers] { QTest::keyClick(QApplication::focusWidget(), key, modifiers); });
    // Exit must end the loop with 0. On Convert the loop has to run into its limit, so those rows
    // take the full 200 ms.
    QCOMPARE(exec_for(200), exits ? 0 : 1);
    // Exit leaves the initial "0" in place, and Convert fills in the sample position, so each
    // button is shown to do its own work and not the other's.
    QCOMPARE(text_box("Text7")->text(),
             exits ? QStringLiteral("0") : QStringLiteral("61.47542676666667"));
    QCOMPARE(text_box("Text8")->text(),
             exits ? QStringLiteral("0") : QStringLiteral("23.87242278888889"));
    QCOMPARE(QApplication::focusWidget()->objectName(), button);
}

// Types TEXT into WIDGET a key at a time. QTest::keyClicks cannot: it passes each character
// through toLatin1(), which turns U+2212 or U+2032 into no key at all.
void type_text(QWidget* widget, const QString& text) {
    // Goes by UTF-16 units, so it suits characters that fit in one unit, as those in the table
    // below do.
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

// One character outside ASCII a row, typed over one field of the sample position.
struct TypedRow {
    const char* name;
    const char* field;
    // UTF-16, because the characters typed lie partly outside Latin-1; the other columns are plain
    // ASCII.
    const char16_t* typed;
    const char* result_field;
    const char* result;
};

// The other fields keep the sample values, so a result shows the change of one part: 29 minutes
// give 61 + 29/60 + 31.53636/3600 = 61.49209343333334, and 30 seconds give 61.475. Latitude fields
// are read back from Text7, longitude fields from Text8.
const TypedRow typed_table[] = {
    {"degree sign", "Text1", u"62\u00B0", "Text7", "62.47542676666667"},
    {"ordinal indicator as degrees", "Text4", u"24\u00BA", "Text8", "24.87242278888889"},
    {"minus sign", "Text4", u"\u221223", "Text8", "-23.87242278888889"},
    {"prime", "Text2", u"29\u2032", "Text7", "61.49209343333334"},
    {"right single quotation mark as minutes", "Text5", u"53\u2019", "Text8", "23.889089455555556"},
    {"double prime", "Text3", u"30\u2033", "Text7", "61.475"},
    {"right double quotation mark as seconds", "Text6", u"20\u201D", "Text8", "23.872222222222224"},
    {"no-break space before the hemisphere", "Text1", u"61\u00A0S", "Text7", "-61.47542676666667"},
    {"narrow no-break spaces around the number", "Text4", u"\u202F23\u202FW", "Text8",
     "-23.87242278888889"},
};

void ConverterWindowTest::typing_beyond_ascii_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result_field");
    QTest::addColumn<QString>("result");
    for (const TypedRow& row : typed_table) {
        QTest::newRow(row.name) << QString::fromLatin1(row.field) << QString::fromUtf16(row.typed)
                                << QString::fromLatin1(row.result_field)
                                << QString::fromLatin1(row.result);
    }
}

void ConverterWindowTest::typing_beyond_ascii() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, result_field);
    QFETCH(QString, result);
    QLineEdit* box = text_box(field.toLatin1().constData());
    QTest::mouseClick(box, Qt::LeftButton);
    // Selects the sample text so that the first key typed replaces it; otherwise the new
    // characters would be added to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    type_text(box, typed);
    // Tells a character lost while typing from one that the conversion does not understand.
    QCOMPARE(box->text(), typed);
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    const QLineEdit* result_box = text_box(result_field.toLatin1().constData());
    QCOMPARE(result_box->text(), result);
}

void ConverterWindowTest::enter_or_escape_in_a_field_runs_nothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // The first and last inputs and a result field, each with three keys: nine rows.
    for (const char* field : {"Text1", "Text6", "Text7"}) {
        QTest::addRow("Return in %s", field)
            << QString::fromLatin1(field) << Qt::Key_Return << Qt::KeyboardModifiers{};
        QTest::addRow("keypad Enter in %s", field) << QString::fromLatin1(field) << Qt::Key_Enter
                                                   << Qt::KeyboardModifiers{Qt::KeypadModifier};
        QTest::addRow("Escape in %s", field)
            << QString::fromLatin1(field) << Qt::Key_Escape << Qt::KeyboardModifiers{};
    }
}

void ConverterWindowTest::enter_or_escape_in_a_field_runs_nothing() {
    QFETCH(QString, field);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QLineEdit* box = text_box(field.toLatin1().constData());
    box->setFocus();
    QTest::keyClick(box, key, modifiers);
    // Let anything the key queued run; only the time limit may end the loop.
    QCOMPARE(exec_for(200), 1);
    // The inputs hold a valid position, so a conversion started by the key would have replaced
    // both zeros.
    QCOMPARE(text_box("Text7")->text(), QStringLiteral("0"));
    QCOMPARE(text_box("Text8")->text(), QStringLiteral("0"));
    // The key must not move the focus either, as it would if it were taken for Tab.
    QCOMPARE(QApplication::focusWidget(), box);
}

void ConverterWindowTest::exit_ends_the_event_loop() {
    // An unreadable entry must not hold up leaving the program.
    text_box("Text2")->setText(QStringLiteral("not a number"));
    // Waits in the queue until the loop runs, so that the quit caused by the click has a loop to
    // end.
    QTimer::singleShot(
        0, [this] { QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton); });
    // 5000 ms is only an upper bound: the loop returns as soon as the program quits, and a result
    // of 1 would mean that it never did.
    QCOMPARE(exec_for(5000), 0);
    // Exit does not convert on the way out, or "invalid minutes" or some other text would stand
    // here.
    QCOMPARE(text_box("Text7")->text(), QStringLiteral("0"));
}

void ConverterWindowTest::closing_the_window_ends_the_event_loop() {
    // Qt quits by default when the last visible window closes, which ends the loop with 0 just as
    // the Exit button does.
    QTimer::singleShot(0, [this] { form->close(); });
    QCOMPARE(exec_for(5000), 0);
}

void ConverterWindowTest::pasted_coordinates_convert() {
    // What a spreadsheet cell and a web page put on the clipboard, pasted with Ctrl+V over the
    // field's whole text.
    const auto paste_into = [this](const char* field, const QString& text) {
        // Goes through the real clipboard and the platform's own key bindings. The QCOMPARE at the
        // end returns from the lambda only, so after a failed paste the test records the failure
        // and carries on.
        QGuiApplication::clipboard()->setText(text);
        QLineEdit* box = text_box(field);
        box->setFocus();
        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(box->text(), text);
    };
    const auto convert = [this] {
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    };

    // A copied cell ends in a line break. It stays in the field's text, and the conversion has to
    // read past it as white space.
    paste_into("Text1", QStringLiteral("61\n"));
    convert();
    QCOMPARE(text_box("Text7")->text(), QStringLiteral("61.47542676666667"));

    // A whole coordinate in the degrees field needs the sample's minutes and seconds cleared.
    paste_into("Text1", QStringLiteral("41\u00B018\u203255\u2033N"));
    // The minutes and seconds fields still hold the sample's 28 and 31.53636, which conflict with
    // the parts inside the pasted text, so the result is an error and not a sum.
    convert();
    QCOMPARE(text_box("Text7")->text(), QStringLiteral("invalid degrees"));
    // Emptied by keyboard, as a user would do it. The longitude fields are left alone.
    for (const char* field : {"Text2", "Text3"}) {
        text_box(field)->setFocus();
        QTest::keySequence(text_box(field), QKeySequence::SelectAll);
        QTest::keyClick(text_box(field), Qt::Key_Delete);
    }
    convert();
    // 41 + 18/60 + 55/3600, with the N leaving it positive.
    QCOMPARE(text_box("Text7")->text(), QStringLiteral("41.31527777777777"));
    // The longitude still comes from its untouched sample values, whatever was pasted on the other
    // side.
    QCOMPARE(text_box("Text8")->text(), QStringLiteral("23.87242278888889"));
}

// Supplies main() with a QApplication and runs the private slots in the order of their
// declaration. The generated file included below is needed because the Q_OBJECT class is defined
// in a source file.
QTEST_MAIN(ConverterWindowTest)

#include "converter_window_test.moc"
