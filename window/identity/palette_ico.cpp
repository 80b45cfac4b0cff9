// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "palette_ico.h"

#include <QBuffer>
#include <QPainter>
#include <QtEndian>

#include <bit>
#include <cstdint>
#include <cstring>

namespace tarnwick::icon {
namespace {

constexpr int bmpFileHeaderSize = 14;
constexpr int bmpInfoHeaderSize = 40;

/// The image as Qt's BMP writer writes it, without the file header: a BITMAPINFOHEADER, the
/// palette, and the rows bottom-up, padded to whole 32-bit words, in the image's own depth
/// (an 8-bit image of at most 16 colours is written with 4 bits a pixel).
QByteArray deviceIndependentBitmap(const QImage& image) {
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bmp.mid(bmpFileHeaderSize);
}

void putLittleEndian32(QByteArray& bytes, qsizetype offset, std::uint32_t value) {
    qToLittleEndian(value, bytes.data() + offset);
}

/// 1 where the screen shows through, rows bottom-up and padded to whole 32-bit words as in a
/// bitmap. Copied row by row: Qt's writers leave the padding of 1-bit rows undefined.
QByteArray transparencyMask(const QImage& picture) {
    const QImage mask = picture.convertToFormat(QImage::Format_ARGB32)
                            .createMaskFromColor(qRgba(0, 0, 0, 0), Qt::MaskInColor)
                            .convertToFormat(QImage::Format_Mono); // most significant bit first
    const qsizetype rowBytes = (qsizetype{mask.width()} + 31) / 32 * 4;
    QByteArray bits;
    for (int y = mask.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        std::memcpy(row.data(), mask.constScanLine(y),
                    static_cast<std::size_t>((mask.width() + 7) / 8));
        bits += row;
    }
    return bits;
}

struct Entry {
    int size;
    int bitsPerPixel;
    QByteArray bitmap; // BITMAPINFOHEADER, palette, colour bitmap, transparency mask
};

Entry encode(const PaletteIcon& icon) {
    const QImage& picture = icon.picture;
    // Transparent pixels must be black in the colour bitmap, or Windows inverts the screen
    // under them; the drawing has hard edges, so every pixel is wholly one or the other.
    QImage onBlack(picture.size(), QImage::Format_RGB32);
    onBlack.fill(Qt::black);
    QPainter(&onBlack).drawImage(0, 0, picture);
    const bool twoColours = icon.palette.size() == 2;
    const QImage indexed =
        onBlack.convertToFormat(twoColours ? QImage::Format_Mono : QImage::Format_Indexed8,
                                icon.palette, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray bitmap = deviceIndependentBitmap(indexed);

    const QByteArray maskBits = transparencyMask(picture);

    // An icon's header counts both bitmaps in its height and its image size.
    const qsizetype colourBits = bitmap.size() - bmpInfoHeaderSize - icon.palette.size() * 4;
    putLittleEndian32(bitmap, 8, static_cast<std::uint32_t>(2 * picture.height()));
    putLittleEndian32(bitmap, 20, static_cast<std::uint32_t>(colourBits + maskBits.size()));
    // Resolution and palette counts are zero in an icon: the whole palette is used.
    for (const qsizetype field : {24, 28, 32, 36}) {
        putLittleEndian32(bitmap, field, 0);
    }
    bitmap += maskBits;
    const auto bitsPerPixel =
        static_cast<int>(std::bit_width(static_cast<unsigned>(icon.palette.size() - 1)));
    return {picture.width(), bitsPerPixel, bitmap};
}

void put16(QByteArray& out, std::uint16_t value) {
    const auto little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void put32(QByteArray& out, std::uint32_t value) {
    const auto little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

} // namespace

QByteArray paletteIco(const std::vector<PaletteIcon>& images) {
    std::vector<Entry> entries;
    entries.reserve(images.size());
    for (const PaletteIcon& image : images) {
        entries.push_back(encode(image));
    }

    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon, not a cursor
    put16(out, static_cast<std::uint16_t>(entries.size()));
    auto offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const Entry& entry : entries) {
        out.append(static_cast<char>(entry.size)); // sizes up to 255 only
        out.append(static_cast<char>(entry.size));
        out.append(static_cast<char>(1U << static_cast<unsigned>(entry.bitsPerPixel)));
        out.append('\0');
        put16(out, 1); // planes
        put16(out, static_cast<std::uint16_t>(entry.bitsPerPixel));
        put32(out, static_cast<std::uint32_t>(entry.bitmap.size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(entry.bitmap.size());
    }
    for (const Entry& entry : entries) {
        out += entry.bitmap;
    }
    return out;
}

} // namespace tarnwick::icon
