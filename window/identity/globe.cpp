// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "globe.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace tarnwick::icon {
namespace {

/// The graticule projected orthographically, front hemisphere only: each meridian and parallel
/// becomes polylines that stop where the line goes round the back.
QPainterPath graticule(const GlobeStyle& style, QPointF centre, double radius) {
    constexpr double degree = std::numbers::pi / 180;
    const double tilt = style.tiltDegrees * degree;
    struct Projected {
        QPointF screen;
        bool front;
    };
    // On the unit sphere y points north and z at the viewer; the tilt turns both about x. With a
    // tilt of 20 degrees the north pole gets depth sin 20 = 0.34 and shows, the south pole -0.34
    // and is hidden. Screen y grows downwards, hence the minus.
    const auto project = [&](double latitude, double longitude) {
        const double x = std::cos(latitude) * std::sin(longitude);
        const double y = std::sin(latitude);
        const double z = std::cos(latitude) * std::cos(longitude);
        const double tiltedY = y * std::cos(tilt) - z * std::sin(tilt);
        const double depth = y * std::sin(tilt) + z * std::cos(tilt);
        return Projected{{centre.x() + x * radius, centre.y() - tiltedY * radius}, depth >= 0};
    };

    QPainterPath path;
    // A meridian spans 180 degrees, so each step is 1.5 degrees; a parallel spans 360, so 3.
    constexpr int steps = 120;
    const auto addCurve = [&](auto pointAt) {
        bool drawing = false;
        for (int i = 0; i <= steps; ++i) {
            const Projected p = pointAt(static_cast<double>(i) / steps);
            // A hidden point ends the run, and the next visible one starts a new subpath; a lineTo
            // across the gap would draw a chord over the disc.
            if (!p.front) {
                drawing = false;
            } else if (drawing) {
                path.lineTo(p.screen);
            } else {
                path.moveTo(p.screen);
                drawing = true;
            }
        }
    };
    for (const double longitude : style.meridians) {
        // t from 0 to 1 runs from the south pole to the north: 0.25 gives latitude -45.
        addCurve(
            [&](double t) { return project((t - 0.5) * std::numbers::pi, longitude * degree); });
    }
    for (const double latitude : style.parallels) {
        addCurve([&](double t) { return project(latitude * degree, t * 2 * std::numbers::pi); });
    }
    return path;
}

} // namespace

GlobeGeometry globeGeometry(int size, const GlobeStyle& style) {
    GlobeGeometry geometry;
    geometry.centre = QPointF(size / 2.0 + style.centreShift, size / 2.0 + style.centreShift);
    geometry.radius = size / 2.0 - style.margin;
    geometry.innerRadius = geometry.radius - style.outlineWidth;
    // The light sits 0.64 radii from the centre, so the far rim is 1.64 radii away and the
    // gradient, 1.6 long, darkens across nearly the whole disc.
    geometry.lightCentre =
        geometry.centre - QPointF(geometry.radius * 0.45, geometry.radius * 0.45);
    geometry.lightRadius = geometry.radius * 1.6;
    geometry.graticule = graticule(style, geometry.centre, geometry.radius);
    return geometry;
}

QImage drawGlobe(int size, const GlobeStyle& style) {
    const GlobeGeometry geometry = globeGeometry(size, style);

    // The ocean and its lines are drawn on a layer of their own, only where the inside of the
    // rim already covers it, so the lines end under the rim with the disc's own soft edge.
    QImage inside(size, size, QImage::Format_ARGB32_Premultiplied);
    inside.fill(Qt::transparent);
    {
        QPainter painter(&inside);
        painter.setRenderHint(QPainter::Antialiasing, style.antialias);
        painter.setPen(Qt::NoPen);
        // Only the coverage of this disc matters: SourceIn below replaces the black with the
        // gradient, scaled by the alpha already there.
        painter.setBrush(Qt::black);
        painter.drawEllipse(geometry.centre, geometry.innerRadius, geometry.innerRadius);

        QRadialGradient light(geometry.lightCentre, geometry.lightRadius);
        light.setColorAt(0, style.oceanLight);
        light.setColorAt(1, style.oceanDark);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(inside.rect(), light);

        // SourceAtop keeps the layer's alpha, so lines that run past the inner disc leave no mark
        // outside it.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.setRenderHint(QPainter::Antialiasing, style.antialiasLines);
        painter.setPen(
            QPen(style.line, style.lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        // The black brush is still set and would fill the curves.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(geometry.graticule);
    }

    QImage globe(size, size, QImage::Format_ARGB32_Premultiplied);
    globe.fill(Qt::transparent);
    {
        QPainter painter(&globe);
        painter.setRenderHint(QPainter::Antialiasing, style.antialias);
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.outline);
        // A full disc, not a ring: the layer drawn over it leaves the rim showing, and its soft
        // edge blends into the outline colour.
        painter.drawEllipse(geometry.centre, geometry.radius, geometry.radius);
        painter.drawImage(0, 0, inside);
    }
    return globe.convertToFormat(QImage::Format_ARGB32);
}

} // namespace tarnwick::icon
