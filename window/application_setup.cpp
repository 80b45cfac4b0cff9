// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "application_setup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <QWidget>

namespace tarnwick {
namespace {

constexpr auto classic_face = "MS Sans Serif";

/// The window's layout was drawn for "MS Sans Serif" 8.25 pt, which Linux does not have; the
/// substitutes have nearly its widths, so every caption still fits its control. Debian's usual
/// default (DejaVu Sans, 9-10 pt) is much wider and would clip "decimal degrees". Tahoma is the
/// face of Windows' dialogs, and the one scalable face of wine's own fonts.
void add_classic_substitutes() {
    QFont::insertSubstitutions(classic_face, {"Microsoft Sans Serif", "Tahoma", "Liberation Sans",
                                              "Arimo", "Arial", "Helvetica", "Sans Serif"});
}

/// The face that draws "MS Sans Serif". Where that face exists only as bitmaps (Windows keeps it
/// so, in three sizes; wine's own fonts have it so twice), the first of its substitutes that
/// scales: Windows, too, gives a program that wants a scalable face the TrueType "Microsoft
/// Sans Serif". With a bitmap face the caption fitting has no smaller size to choose, and Exit's
/// 24 pt is drawn at 20 px.
QString classic_face_as_drawn() {
    if (!QFontDatabase::families().contains(classic_face) ||
        QFontDatabase::isSmoothlyScalable(classic_face)) {
        return classic_face;
    }
    add_classic_substitutes();
    for (const QString& face : QFont::substitutes(classic_face)) {
        if (QFontDatabase::isSmoothlyScalable(face)) {
            return face;
        }
    }
    return classic_face;
}

void use_classic_font() {
    add_classic_substitutes();
    QFont font(classic_face_as_drawn());
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

/// The window icon at 16, 32 and 48 px, from the pixels in the program's resources: reading
/// PNGs would make Qt look through its image format plug-ins and decode them at each start.
QIcon program_icon() {
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        // Stored uncompressed, so the image can stand on the resource's bytes where they are.
        const QResource pixels(QStringLiteral(":/icons/tarnwick-%1.rgba").arg(size));
        Q_ASSERT(pixels.size() == qint64{4} * size * size);
        icon.addPixmap(QPixmap::fromImage(
            QImage(pixels.data(), size, size, QImage::Format_RGBA8888), Qt::NoFormatConversion));
    }
    return icon;
}

} // namespace

void use_classic_face_as_drawn(QWidget& window) {
    const QString face = classic_face_as_drawn();
    if (face == classic_face) {
        return;
    }
    for (auto* control : window.findChildren<QWidget*>()) {
        if (control->font().family() == classic_face) {
            QFont font = control->font();
            font.setFamily(face);
            control->setFont(font);
        }
    }
}

void set_up_application() {
    QApplication::setApplicationName(QStringLiteral("tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnwick"));
    QApplication::setWindowIcon(program_icon());
    use_classic_font();
}

} // namespace tarnwick
