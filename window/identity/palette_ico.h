// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

#include <vector>

namespace tarnwick::icon {

/// One image of a classic .ico: the picture in a fixed palette of 2 or 16 colours, and which of
/// its pixels are transparent.
struct PaletteIcon {
    QImage picture;      // straight ARGB, drawn in palette colours with hard edges
    QList<QRgb> palette; // 2 or 16 entries, written in this order
};

/// A .ico of palette images, in the order given, for the Windows versions and tools that read
/// nothing else. Qt's own .ico writer writes 32-bit images only.
QByteArray paletteIco(const std::vector<PaletteIcon>& images);

} // namespace tarnwick::icon
