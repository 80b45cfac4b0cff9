// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QImage>

#include <vector>

namespace tarnwick::icon {

/// Everything that changes between icon sizes: small icons get fewer, relatively thicker lines
/// and hard edges, because a graticule that is right at 256 px turns to mud at 16 px.
struct GlobeStyle {
    double margin = 0;      // pixels left free around the disc
    double centreShift = 0; // moves the centre onto a pixel centre so thin lines stay crisp
    double tiltDegrees = 0; // north pole tipped towards the viewer, so parallels curve
    std::vector<double> meridians;
    std::vector<double> parallels;
    double lineWidth = 1;
    double outlineWidth = 1;
    bool antialias = true;      // soft disc edge and rim
    bool antialiasLines = true; // soft graticule; a blurred 1 px line is worse than a crisp one
    QColor oceanLight, oceanDark, line, outline;
};

/// The globe on a transparent square, as straight (not premultiplied) ARGB.
QImage drawGlobe(int size, const GlobeStyle& style);

} // namespace tarnwick::icon
