// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "caption_fit.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

constexpr qreal step = 0.25; // points

/// Where the control draws its caption or text, as its style lays it out.
QSize caption_room(const QWidget& control) {
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return button->style()
            ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
            .size();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth =
            field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        return field->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, field)
            .marginsRemoved(field->textMargins())
            .size();
    }
    const auto* label = qobject_cast<const QLabel*>(&control);
    const int margin = label->margin();
    return label->contentsRect().adjusted(margin, margin, -margin, -margin).size();
}

bool fits(const QString& caption, const QFont& font, QSize room) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) <= room.width() && metrics.height() <= room.height();
}

void fit(QWidget& control, const QString& caption) {
    const QFont designed = control.font();
    const QSize room = caption_room(control);
    // A size in pixels was chosen for the pixels; only point sizes follow the face.
    if (designed.pointSizeF() <= 0 || fits(caption, designed, room)) {
        return;
    }
    const auto at = [&designed](qreal points) {
        QFont font = designed;
        font.setPointSizeF(points);
        return font;
    };
    // Text grows nearly in proportion to the size, so the proportional size is close; hinting
    // makes widths uneven, so step from there to the largest size that fits.
    const QFontMetrics metrics(designed);
    const qreal ratio =
        std::min(room.width() / static_cast<qreal>(std::max(1, metrics.horizontalAdvance(caption))),
                 room.height() / static_cast<qreal>(std::max(1, metrics.height())));
    qreal size = std::max(step, std::floor(designed.pointSizeF() * ratio / step) * step);
    while (size + step < designed.pointSizeF() && fits(caption, at(size + step), room)) {
        size += step;
    }
    while (size > step && !fits(caption, at(size), room)) {
        size -= step;
    }
    control.setFont(at(size));
}

/// The controls whose fonts the fit may change, each with the font it had before any fit: its
/// own where it had one, else none, so that it takes its parent's again.
std::vector<std::pair<QPointer<QWidget>, QFont>> designed_fonts(QWidget& window) {
    std::vector<std::pair<QPointer<QWidget>, QFont>> fonts;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(control) || qobject_cast<QPushButton*>(control) ||
            qobject_cast<QLineEdit*>(control)) {
            fonts.emplace_back(control,
                               control->testAttribute(Qt::WA_SetFont) ? control->font() : QFont());
        }
    }
    return fonts;
}

/// Fits the window's captions at its first exposure and again whenever what they are measured
/// against changes.
class CaptionKeeper : public QObject {
public:
    explicit CaptionKeeper(QWidget& window)
        : QObject(&window), window_(window), designed_(designed_fonts(window)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            switch (event->type()) {
            case QEvent::Show:
                watch_native_window();
                break;
            // A new application font reaches the window as FontChange, sent once the window
            // and its controls hold their new fonts (QEvent::ApplicationFontChange comes
            // before that). A new style is in place on every control when StyleChange comes.
            case QEvent::FontChange:
            case QEvent::StyleChange:
                refit();
                break;
            default:
                break;
            }
        } else if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            fitted_ = true;
            refit();
        }
        return false; // the window goes on to handle the event, and paints
    }

private:
    // The native window is made when the widget's top level is first shown.
    void watch_native_window() {
        QWindow* handle = window_.window()->windowHandle();
        if (handle == nullptr || handle == native_window_) {
            return;
        }
        native_window_ = handle;
        handle->installEventFilter(this);
        connect(handle, &QWindow::screenChanged, this, &CaptionKeeper::watch_screen);
        watch_screen(handle->screen());
    }

    void watch_screen(QScreen* screen) {
        disconnect(dpi_change_);
        if (screen != nullptr) {
            dpi_change_ =
                connect(screen, &QScreen::logicalDotsPerInchChanged, this, &CaptionKeeper::refit);
        }
        refit();
    }

    void refit() {
        if (!fitted_) {
            return; // the first exposure fits
        }
        for (const auto& [control, font] : std::as_const(designed_)) {
            if (control) {
                control->setFont(font);
            }
        }
        fit_captions(window_);
    }

    QWidget& window_;
    // (A QList of these would move them with memmove, which the packaged binary's fortified
    // build does not check.)
    const std::vector<std::pair<QPointer<QWidget>, QFont>> designed_;
    QPointer<QWindow> native_window_;
    QMetaObject::Connection dpi_change_;
    bool fitted_ = false;
};

} // namespace

void keep_captions_fitted(QWidget& window) {
    new CaptionKeeper(window); // owned by the window
}

void fit_captions(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        fit(*label, label->text());
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        fit(*button, button->text());
    }
    // A field's text may be any width, and scrolls; only its height must fit.
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        fit(*field, QString());
    }
}

} // namespace tarnwick
