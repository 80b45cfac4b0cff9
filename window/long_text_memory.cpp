// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "long_text_memory.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QString>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarnwick {
namespace {

/// glibc keeps freed memory for later allocations; the hundreds of megabytes that a long text's
/// layout took go back to the system only when asked.
void give_back_freed_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

/// QLineEdit records each character that an edit inserts or removes as an undo step of 20 bytes,
/// in a list that never shrinks: ten million characters pasted over as many take 400 MB, for
/// the life of the field. An edit of more than long_text_length characters is made here instead, to
/// the same text and cursor, through setText(), which records none and drops the steps before it.
class LongEdits : public QObject {
public:
    explicit LongEdits(QLineEdit& field) : QObject(&field), field_(field) {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &field_ || field_.isReadOnly()) {
            return false;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
            return key_press(*static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonRelease:
            return middle_click(*static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    static bool long_text(qsizetype length) { return length > long_text_length; }

    /// Replaces the selection (or nothing, at the cursor) with `text` and puts the cursor after
    /// it, as QLineEdit's own insert does, when the edit is long; false when it is not.
    bool replace_selection(const QString& text) {
        if (!long_text(text.size()) && !long_text(field_.selectionLength())) {
            return false;
        }
        const qsizetype start =
            field_.hasSelectedText() ? field_.selectionStart() : field_.cursorPosition();
        QString whole = field_.text();
        whole.replace(start, field_.selectionLength(), text);
        field_.setText(whole);
        field_.setCursorPosition(static_cast<int>(start + text.size()));
        field_.setModified(true);
        give_back_freed_memory();
        return true;
    }

    static QString clipboard_text(QClipboard::Mode mode) {
        return QApplication::clipboard()->text(mode);
    }

    bool key_press(const QKeyEvent& key) {
        if (key.matches(QKeySequence::Paste)) {
            return replace_selection(clipboard_text(QClipboard::Clipboard));
        }
        if (!long_text(field_.selectionLength())) {
            return false;
        }
        // With a long selection, every key that edits replaces it; the rest move or copy.
        if (key.matches(QKeySequence::Cut)) {
            QApplication::clipboard()->setText(field_.selectedText());
            return replace_selection({});
        }
        if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete ||
            key.matches(QKeySequence::DeleteStartOfWord) ||
            key.matches(QKeySequence::DeleteEndOfWord) ||
            key.matches(QKeySequence::DeleteEndOfLine) ||
            key.matches(QKeySequence::DeleteCompleteLine)) {
            return replace_selection({});
        }
        // Text typed with Ctrl is a shortcut, which the field does not insert.
        const QString typed = key.text();
        if (!typed.isEmpty() && typed.at(0).isPrint() &&
            !key.modifiers().testFlag(Qt::ControlModifier)) {
            return replace_selection(typed);
        }
        return false;
    }

    /// On X11 a middle click pastes the primary selection where it was pressed, which has put
    /// the cursor there.
    bool middle_click(const QMouseEvent& click) {
        if (click.button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection()) {
            return false;
        }
        const QString text = clipboard_text(QClipboard::Selection);
        if (!long_text(text.size())) {
            return false;
        }
        field_.deselect();
        return replace_selection(text);
    }

    QLineEdit& field_;
};

} // namespace

void bound_long_text_memory(QLineEdit& field) {
    new LongEdits(field); // owned by the field
}

} // namespace tarnwick
