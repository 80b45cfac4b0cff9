#include "application_setup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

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

QIcon program_icon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 256}) {
        icon.addFile(QStringLiteral(":/icons/tarnwick-%1.png").arg(size), QSize(size, size));
    }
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
