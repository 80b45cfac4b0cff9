// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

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

/// Where a style puts things on a square of `size` pixels, shared by the pixel and the vector
/// drawing so that the two cannot drift apart.
struct GlobeGeometry {
    QPointF centre;
    double radius = 0;      // the rim's outer edge
    double innerRadius = 0; // the rim's inner edge, where the ocean and its lines end
    QPointF lightCentre;    // light falls from the upper left, so the flat disc reads as a sphere
    double lightRadius = 0;
    QPainterPath graticule; // the meridians and parallels on the front hemisphere
};

GlobeGeometry globeGeometry(int size, const GlobeStyle& style);

/// The globe on a transparent square, as straight (not premultiplied) ARGB.
QImage drawGlobe(int size, const GlobeStyle& style);

/// The globe as an SVG document of `size` by `size` units, for icon themes that scale.
QByteArray globeSvg(int size, const GlobeStyle& style);

} // namespace tarnwick::icon
