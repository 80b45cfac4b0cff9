// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// The globe as SVG text. Qt's QSvgGenerator would need the Qt SVG module at build time and
// writes every stroke as its own group; the document here is four elements.

#include "globe.h"

#include <QString>

namespace tarnwick::icon {
namespace {

QString number(double value) {
    return QString::number(value, 'f', 2);
}

QString point(QPointF p) {
    return number(p.x()) + QLatin1Char(' ') + number(p.y());
}

// Only moves and lines: the graticule is made of polylines.
QString pathData(const QPainterPath& path) {
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        data += (element.isMoveTo() ? QStringLiteral("M") : QStringLiteral("L")) + point(element) +
                (i + 1 < path.elementCount() ? QStringLiteral(" ") : QString());
    }
    return data;
}

// The rim is a disc under the ocean; the ocean and its lines are cut to the rim's inner edge.
constexpr char document[] = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%1" viewBox="0 0 %1 %1">
  <defs>
    <radialGradient id="light" gradientUnits="userSpaceOnUse" cx="%2" cy="%3" r="%4">
      <stop offset="0" stop-color="%5"/>
      <stop offset="1" stop-color="%6"/>
    </radialGradient>
    <clipPath id="inside">
      <circle %7 r="%8"/>
    </clipPath>
  </defs>
  <circle %7 r="%9" fill="%10"/>
  <g clip-path="url(#inside)">
    <circle %7 r="%8" fill="url(#light)"/>
    <path d="%11" fill="none" stroke="%12" stroke-width="%13" stroke-linejoin="round"/>
  </g>
</svg>
)svg";

} // namespace

QByteArray globeSvg(int size, const GlobeStyle& style) {
    const GlobeGeometry geometry = globeGeometry(size, style);
    const QString centre = QStringLiteral("cx=\"%1\" cy=\"%2\"")
                               .arg(number(geometry.centre.x()), number(geometry.centre.y()));
    return QString::fromLatin1(document)
        .arg(QString::number(size), number(geometry.lightCentre.x()),
             number(geometry.lightCentre.y()), number(geometry.lightRadius),
             style.oceanLight.name(), style.oceanDark.name(), centre, number(geometry.innerRadius),
             number(geometry.radius))
        .arg(style.outline.name(), pathData(geometry.graticule), style.line.name(),
             number(style.lineWidth))
        .toUtf8();
}

} // namespace tarnwick::icon
