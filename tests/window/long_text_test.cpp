// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// Edits of a text too long for any coordinate (a paste by mistake) leave the text and cursor
// that QLineEdit's own edit leaves, only without undo steps; shorter edits keep theirs.

#include "application_setup.h"
#include "converter_window.h"
#include "long_text_memory.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

// Runs a table of paste, cut, delete and typing edits against one line edit of the real converter
// window. Qt Test calls edits() once for each row of edits_data(), and the two are tied by column
// name and type. Each run builds its own window, sets the text, selection and clipboard, sends the
// keys, then compares text, cursor, clipboard and whether undo is offered.
class LongTextTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first row, so the setup is done before a window is
    // built.
    void initTestCase() { tarnwick::set_up_application(); }
    void edits_data();
    void edits();
};

namespace {

/// A number of more than long_text_length characters.
QString long_number() {
    // Comes to long_text_length + 3 characters: the leading 1, the zeros and the two of ".5".
    return QStringLiteral("1") + QString(tarnwick::long_text_length, QLatin1Char('0')) +
           QStringLiteral(".5");
}

} // namespace

void LongTextTest::edits_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selection_start");
    QTest::addColumn<int>("selection_length"); // 0: the cursor at selection_start
    QTest::addColumn<QString>("keys"); // "paste", "cut", "backspace", "delete" or typed text
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard_after");
    QTest::addColumn<bool>("undo");

    const QString huge = long_number();
    // The int columns need cells of exactly that type, while size() may return a wider one.
    const auto end = static_cast<int>(huge.size());
    // Positions 2 to 4 hold ".53", so "31" and "636" stay around the paste and the cursor ends
    // right behind it.
    QTest::newRow("long paste over a selection") << "31.53636" << 2 << 3 << "paste" << huge
                                                 << "31" + huge + "636" << 2 + end << huge << false;
    QTest::newRow("long paste at the cursor") << "31.53636" << 1 << 0 << "paste" << huge
                                              << "3" + huge + "1.53636" << 1 + end << huge << false;
    // The pasted text is short here; the long text is the one being removed, and that alone costs
    // the undo step.
    QTest::newRow("short paste over a long selection") << huge << 0 << end << "paste"
                                                       << "61"
                                                       << "61" << 2 << "61" << false;
    // The 5 behind the selection must survive, which shows that only the selected part is
    // replaced.
    QTest::newRow("typing over a long selection") << huge + "5" << 0 << end << "6"
                                                  << ""
                                                  << "65" << 1 << "" << false;
    QTest::newRow("Backspace on a long selection") << "4" + huge << 1 << end << "backspace"
                                                   << ""
                                                   << "4" << 1 << "" << false;
    QTest::newRow("Delete on a long selection") << huge << 0 << end << "delete"
                                                << ""
                                                << "" << 0 << "" << false;
    QTest::newRow("cutting a long selection") << huge + "N" << 0 << end << "cut"
                                              << ""
                                              << "N" << 0 << huge << false;
    QTest::newRow("a short paste is the field's own, undo and all")
        << "31.53636" << 0 << 8 << "paste"
        << "12"
        << "12" << 2 << "12" << true;
}

void LongTextTest::edits() {
    QFETCH(QString, before);
    QFETCH(int, selection_start);
    QFETCH(int, selection_length);
    QFETCH(QString, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard_after);
    QFETCH(bool, undo);

    tarnwick::ConverterWindow window;
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("Text3"));
    QVERIFY(field != nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // setText() also clears the undo history, so the undo check at the end sees only the edit
    // under test.
    field->setText(before);
    if (selection_length > 0) {
        field->setSelection(selection_start, selection_length);
    } else {
        field->setCursorPosition(selection_start);
    }
    // Set even when empty, because the clipboard outlives a row: the "61" left by the short paste
    // would fail the typing row, which expects "".
    QApplication::clipboard()->setText(clipboard);

    if (keys == QLatin1String("paste")) {
        QTest::keySequence(field, QKeySequence::Paste);
    } else if (keys == QLatin1String("cut")) {
        QTest::keySequence(field, QKeySequence::Cut);
    } else if (keys == QLatin1String("backspace")) {
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (keys == QLatin1String("delete")) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else {
        // Whatever is not one of the four words above is typed character by character.
        QTest::keyClicks(field, keys);
    }

    QCOMPARE(field->text().size(), after.size()); // a short message where the texts differ
    // A plain QVERIFY keeps the huge strings out of the failure message.
    QVERIFY(field->text() == after);
    QCOMPARE(field->cursorPosition(), cursor);
    QVERIFY(!field->hasSelectedText());
    QVERIFY(QApplication::clipboard()->text() == clipboard_after);
    QCOMPARE(field->isUndoAvailable(), undo);
}

// The moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(LongTextTest)
#include "long_text_test.moc"
