// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "text_start_in_view.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>

namespace tarnwick {
namespace {

/// The field the person works in: the focus widget of its window, also while another window is
/// active, so that coming back finds the cursor where it was.
bool being_edited(const QLineEdit& field) {
    return field.window()->focusWidget() == &field;
}

void show_start(QLineEdit& field) {
    if (!being_edited(field)) {
        field.setCursorPosition(0);
    }
}

class StartInView : public QObject {
public:
    explicit StartInView(QLineEdit& field) : QObject(&field), field_(field) {
        field.installEventFilter(this);
        // setText() leaves the cursor at the end, also when the text stays the same; it also
        // clears the modified flag, which the person's editing sets.
        connect(&field, &QLineEdit::cursorPositionChanged, this, [this] { show_start(field_); });
        connect(&field, &QLineEdit::textChanged, this, [this] {
            if (!field_.isModified()) {
                field_.setCursorPosition(0);
            }
        });
        show_start(field);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // The focus going to another window or to a context menu comes back to the same place.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                field_.setCursorPosition(0);
            }
        }
        return false;
    }

private:
    QLineEdit& field_;
};

} // namespace

void keep_text_start_in_view(QLineEdit& field) {
    new StartInView(field); // owned by the field
}

} // namespace tarnwick
