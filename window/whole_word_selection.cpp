// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "whole_word_selection.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QString>

#include <algorithm>

namespace tarnwick {
namespace {

/// Where a run of characters begins and ends (one past its last character).
struct Run {
    int begin = 0;
    int end = 0;
};

/// The run around the cursor position `at` (between two characters): of characters without
/// white space where either neighbour is one, else of the white space there.
Run run_at(const QString& text, int at) {
    const int size = static_cast<int>(text.size());
    const auto blank = [&text](int index) { return text.at(index).isSpace(); };
    const bool word = (at > 0 && !blank(at - 1)) || (at < size && !blank(at));
    Run run{at, at};
    while (run.begin > 0 && blank(run.begin - 1) != word) {
        --run.begin;
    }
    while (run.end < size && blank(run.end) != word) {
        ++run.end;
    }
    return run;
}

class WholeWordSelection : public QObject {
public:
    explicit WholeWordSelection(QLineEdit& field) : QObject(&field), field_(field) {
        field.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            return double_click(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return dragging_ && drag(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    bool double_click(QMouseEvent& event) {
        if (event.button() != Qt::LeftButton) {
            return false;
        }
        // The field handles it first (that starts its wait for a third click), then the
        // selection is widened. QObject::event is public where QLineEdit's is not.
        static_cast<QObject&>(field_).event(&event);
        anchor_ = run_at(field_.text(), field_.cursorPositionAt(event.position().toPoint()));
        field_.setSelection(anchor_.begin, anchor_.end - anchor_.begin);
        dragging_ = true;
        return true;
    }

    bool drag(QMouseEvent& event) {
        if (!(event.buttons() & Qt::LeftButton)) {
            dragging_ = false;
            return false;
        }
        const Run to = run_at(field_.text(), field_.cursorPositionAt(event.position().toPoint()));
        // The cursor goes to the far end of the run reached, the double-clicked run stays whole.
        if (to.begin < anchor_.begin) {
            field_.setSelection(anchor_.end, to.begin - anchor_.end);
        } else {
            field_.setSelection(anchor_.begin, std::max(to.end, anchor_.end) - anchor_.begin);
        }
        return true;
    }

    QLineEdit& field_;
    Run anchor_;
    bool dragging_ = false;
};

} // namespace

void select_whole_words_on_double_click(QLineEdit& field) {
    new WholeWordSelection(field); // owned by the field
}

} // namespace tarnwick
