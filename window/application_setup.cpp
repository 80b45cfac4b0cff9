// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "application_setup.h"

#include "tarnwick_icon_pixels.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdint>

namespace tarnwick {
namespace {

constexpr auto classic_face = "MS Sans Serif";

/// The window's layout was drawn for "MS Sans Serif" 8.25 pt, which Linux does not have; the
/// substitutes have nearly its widths, so every caption still fits its control. Debian's usual
/// default (DejaVu Sans, 9-10 pt) is much wider and would clip "decimal degrees".
void use_classic_font() {
    QFont::insertSubstitutions(classic_face, {"Microsoft Sans Serif", "Liberation Sans", "Arimo",
                                              "Arial", "Helvetica", "Sans Serif"});
    QFont font(classic_face);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

/// The window icon at 16, 32 and 48 px, straight from the pixels that make_icon drew: reading
/// PNGs would make Qt load every image format plug-in and decode them at each start.
QIcon program_icon() {
    QIcon icon;
    const auto add = [&icon](const std::uint32_t* pixels, int size) {
        // Without a conversion the pixmap keeps the image, which keeps the pixels where they
        // are: nothing is copied, and the window icon that X gets needs no conversion either.
        icon.addPixmap(QPixmap::fromImage(
            QImage(reinterpret_cast<const uchar*>(pixels), size, size, QImage::Format_ARGB32),
            Qt::NoFormatConversion));
    };
    add(icon_pixels::size_16, 16);
    add(icon_pixels::size_32, 32);
    add(icon_pixels::size_48, 48);
    return icon;
}

} // namespace

void set_up_application() {
    QApplication::setApplicationName(QStringLiteral("tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnwick"));
    QApplication::setWindowIcon(program_icon());
    use_classic_font();
}

} // namespace tarnwick
