// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "enter_presses_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace tarnwick {
namespace {

/// Clicks the button it watches on Enter, as QPushButton itself does for an auto-default button:
/// once for each key press, whatever the modifiers.
class EnterPresses : public QObject {
public:
    explicit EnterPresses(QPushButton& button) : QObject(&button), button_(button) {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &button_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            return false;
        }
        button_.click();
        return true;
    }

private:
    QPushButton& button_;
};

} // namespace

void press_on_enter(QPushButton& button) {
    new EnterPresses(button); // owned by the button
}

} // namespace tarnwick
