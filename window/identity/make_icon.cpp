// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// Draws tarnwick's icon, a globe with a graticule, and writes it as PNGs for the desktop, as a
// classic Windows .ico, as a scalable SVG, and as a C++ header of pixels that the program compiles
// in for its window icon (so that it decodes no image at start-up). It paints on QImage, which
// needs no display and no QGuiApplication as long as no text is drawn.
//
// Usage: make_icon OUTDIR

#include "globe.h"
#include "palette_ico.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>
#include <iostream>
#include <vector>

namespace tarnwick::icon {
namespace {

const QColor oceanLight(0x5a, 0xa9, 0xf0);
const QColor oceanDark(0x16, 0x4f, 0xa8);
const QColor graticuleColour(0xe6, 0xf3, 0xff);
const QColor rim(0x0b, 0x23, 0x4a);

GlobeStyle fullColourStyle(int size) {
    GlobeStyle style;
    style.tiltDegrees = 22;
    style.oceanLight = oceanLight;
    style.oceanDark = oceanDark;
    style.line = graticuleColour;
    style.outline = rim;
    if (size >= 128) {
        style.margin = size / 32.0;
        style.meridians = {-60, -30, 0, 30, 60};
        style.parallels = {-60, -30, 0, 30, 60};
        style.lineWidth = size / 64.0;
        style.outlineWidth = size / 32.0;
        return style;
    }
    // Small icons are drawn one pixel narrower than their box with the centre on a pixel centre,
    // so the central meridian and the equator land on single pixel rows and columns.
    style.centreShift = -0.5;
    style.margin = 1;
    style.lineWidth = 1;
    if (size >= 32) {
        style.meridians = {-50, 0, 50};
        style.parallels = {-40, 0, 40};
        style.outlineWidth = size >= 48 ? 2 : 1.5; // a thinner hard rim breaks up
    } else {
        // A level view keeps the equator straight; one parallel more would fill the disc.
        style.margin = 0.5;
        style.tiltDegrees = 0;
        style.meridians = {-40, 0, 40};
        style.parallels = {0};
        style.outlineWidth = 1;
        style.antialiasLines = false;
    }
    return style;
}

// Palette images are drawn with palette colours and hard edges, so no colour has to be guessed.
GlobeStyle paletteStyle(int size, QColor ocean, QColor line, QColor outline) {
    GlobeStyle style = fullColourStyle(size);
    style.antialias = false;
    style.antialiasLines = false;
    style.oceanLight = ocean;
    style.oceanDark = ocean;
    style.line = line;
    style.outline = outline;
    return style;
}

const QList<QRgb> monochromePalette{qRgb(0, 0, 0), qRgb(255, 255, 255)};

// The classic Windows 16-colour palette, in its usual order.
const QList<QRgb> windowsPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

PaletteIcon sixteenColours(int size) {
    return {drawGlobe(size, paletteStyle(size, QColor(0, 0, 255), QColor(0, 255, 255),
                                         QColor(0, 0, 128))),
            windowsPalette};
}

PaletteIcon monochrome(int size) {
    return {drawGlobe(size, paletteStyle(size, Qt::white, Qt::black, Qt::black)),
            monochromePalette};
}

// A header with each image as `tarnwick::icon_pixels::size_<N>`: 0xAARRGGBB words, not
// premultiplied, row by row from the top, which is QImage::Format_ARGB32 on any byte order.
QByteArray pixelHeader(const std::vector<QImage>& images) {
    QByteArray text = "// Drawn by make_icon: tarnwick's window icon as 0xAARRGGBB words, row by "
                      "row.\n#pragma once\n\n#include <cstdint>\n\nnamespace "
                      "tarnwick::icon_pixels {\n";
    for (const QImage& image : images) {
        text +=
            "\ninline constexpr std::uint32_t size_" + QByteArray::number(image.width()) + "[] = {";
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                text += count++ % 8 == 0 ? "\n    0x" : " 0x";
                text += QByteArray::number(image.pixel(x, y), 16).rightJustified(8, '0') + ',';
            }
        }
        text += "\n};\n";
    }
    text += "\n} // namespace tarnwick::icon_pixels\n";
    return text;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::cerr << "make_icon: cannot write " << path.toStdString() << '\n';
        return false;
    }
    return true;
}

bool writePng(const QString& path, const QImage& image) {
    // Quality 0 is zlib's strongest compression; the time it costs is nothing at these sizes.
    if (!image.save(path, "PNG", 0)) {
        std::cerr << "make_icon: cannot write " << path.toStdString() << '\n';
        return false;
    }
    return true;
}

} // namespace
} // namespace tarnwick::icon

int main(int argc, char** argv) {
    using namespace tarnwick::icon;
    if (argc != 2) {
        std::cerr << "usage: make_icon OUTDIR\n";
        return 2;
    }
    const QDir outputDirectory(QString::fromLocal8Bit(argv[1]));
    // A directory that cannot be made shows up when writing into it.
    outputDirectory.mkpath(QStringLiteral("."));

    bool ok = true;
    // The window icon stops at 48 px, the largest a title bar or task switcher asks a window
    // for; the 256 px image is for the icon theme, where desktops look for large icons.
    std::vector<QImage> windowIcon;
    for (const int size : {16, 32, 48, 256}) {
        const QImage image = drawGlobe(size, fullColourStyle(size));
        const QString name = QStringLiteral("tarnwick-%1.png").arg(size);
        ok = writePng(outputDirectory.filePath(name), image) && ok;
        if (size <= 48) {
            windowIcon.push_back(image);
        }
    }
    // The scalable icon is the large design, which has the detail for any size it is drawn at.
    ok = writeFile(outputDirectory.filePath(QStringLiteral("tarnwick.svg")),
                   globeSvg(256, fullColourStyle(256))) &&
         ok;
    ok = writeFile(outputDirectory.filePath(QStringLiteral("tarnwick_icon_pixels.h")),
                   pixelHeader(windowIcon)) &&
         ok;
    ok = writeFile(outputDirectory.filePath(QStringLiteral("tarnwick.ico")),
                   paletteIco({monochrome(32), sixteenColours(32), sixteenColours(16)})) &&
         ok;
    return ok ? 0 : 1;
}
