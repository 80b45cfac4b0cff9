// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// Draws tarnwick's icon, a globe with a graticule, and writes it as PNGs for the desktop, as a
// classic Windows .ico, and as a C++ header of pixels that the program compiles in for its
// window icon (so that it decodes no image at start-up). Only the standard library is used, so
// the build needs no image tools.
//
// Usage: make_icon OUTDIR

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Colour {
    double red = 0, green = 0, blue = 0, alpha = 0; // 0..1, not premultiplied
};

constexpr Colour rgb(int red, int green, int blue) {
    return {red / 255.0, green / 255.0, blue / 255.0, 1.0};
}

Colour mix(const Colour& from, const Colour& to, double amount) {
    return {from.red + (to.red - from.red) * amount, from.green + (to.green - from.green) * amount,
            from.blue + (to.blue - from.blue) * amount,
            from.alpha + (to.alpha - from.alpha) * amount};
}

struct Image {
    int size = 0;
    std::vector<Colour> pixels; // row-major, top row first

    explicit Image(int side) : size(side), pixels(static_cast<std::size_t>(side * side)) {}
    Colour& at(int x, int y) { return pixels[index(x, y)]; }
    const Colour& at(int x, int y) const { return pixels[index(x, y)]; }
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
               static_cast<std::size_t>(x);
    }
};

// Everything that changes between icon sizes: small icons get fewer, relatively thicker lines and
// hard edges, because a graticule that is right at 256 px turns to mud at 16 px.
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
    Colour oceanLight, oceanDark, line, outline;
};

struct Point {
    double x = 0, y = 0;
};

struct Segment {
    Point from, to;
};

// Squared, because the nearest of hundreds of segments is wanted for every pixel.
double squaredDistanceToSegment(Point p, const Segment& s) {
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    if (lengthSquared > 0) {
        t = std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / lengthSquared, 0.0, 1.0);
    }
    const double offsetX = p.x - (s.from.x + t * dx);
    const double offsetY = p.y - (s.from.y + t * dy);
    return offsetX * offsetX + offsetY * offsetY;
}

// Projects the graticule orthographically and keeps only the front hemisphere, so the lines can
// be drawn by distance with an even width everywhere.
std::vector<Segment> graticuleSegments(const GlobeStyle& style, Point centre, double radius) {
    constexpr double degree = std::numbers::pi / 180;
    const double tilt = style.tiltDegrees * degree;
    struct Projected {
        Point screen;
        double depth;
    };
    auto project = [&](double latitude, double longitude) {
        const double x = std::cos(latitude) * std::sin(longitude);
        const double y = std::sin(latitude);
        const double z = std::cos(latitude) * std::cos(longitude);
        const double tiltedY = y * std::cos(tilt) - z * std::sin(tilt);
        const double depth = y * std::sin(tilt) + z * std::cos(tilt);
        return Projected{{centre.x + x * radius, centre.y - tiltedY * radius}, depth};
    };

    std::vector<Segment> segments;
    constexpr int steps = 120;
    auto addCurve = [&](auto pointAt) {
        for (int i = 0; i < steps; ++i) {
            const Projected a = pointAt(static_cast<double>(i) / steps);
            const Projected b = pointAt(static_cast<double>(i + 1) / steps);
            if (a.depth >= 0 && b.depth >= 0) {
                segments.push_back({a.screen, b.screen});
            }
        }
    };
    for (double longitude : style.meridians) {
        addCurve(
            [&](double t) { return project((t - 0.5) * std::numbers::pi, longitude * degree); });
    }
    for (double latitude : style.parallels) {
        addCurve([&](double t) { return project(latitude * degree, t * 2 * std::numbers::pi); });
    }
    return segments;
}

// How much of a pixel an edge covers when it lies `inside` pixels beyond the pixel centre. Hard
// edges take a pixel only when the edge passes beyond its centre, so that a circle through pixel
// centres grows no single-pixel bumps.
double coverage(double inside, bool antialias) {
    if (!antialias) {
        return inside > 0 ? 1.0 : 0.0;
    }
    return std::clamp(inside + 0.5, 0.0, 1.0);
}

Image drawGlobe(int size, const GlobeStyle& style) {
    const Point centre{size / 2.0 + style.centreShift, size / 2.0 + style.centreShift};
    const double radius = size / 2.0 - style.margin;
    const std::vector<Segment> segments = graticuleSegments(style, centre, radius);

    Image image(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Point p{x + 0.5, y + 0.5};
            const double fromCentre = std::hypot(p.x - centre.x, p.y - centre.y);
            const double disc = coverage(radius - fromCentre, style.antialias);
            if (disc <= 0) {
                continue;
            }
            // Light falls from the upper left, which makes the flat disc read as a sphere.
            const double shade = std::clamp(
                std::hypot(p.x - (centre.x - radius * 0.45), p.y - (centre.y - radius * 0.45)) /
                    (radius * 1.6),
                0.0, 1.0);
            Colour colour = mix(style.oceanLight, style.oceanDark, shade);

            double nearestSquared = 1e18;
            for (const Segment& segment : segments) {
                nearestSquared = std::min(nearestSquared, squaredDistanceToSegment(p, segment));
            }
            const double nearestLine = std::sqrt(nearestSquared);
            colour = mix(colour, style.line,
                         coverage(style.lineWidth / 2 - nearestLine, style.antialiasLines));
            colour = mix(colour, style.outline,
                         coverage(fromCentre - (radius - style.outlineWidth), style.antialias));
            colour.alpha = disc;
            image.at(x, y) = colour;
        }
    }
    return image;
}

// --- Byte output -----------------------------------------------------------------------------

using Bytes = std::vector<std::uint8_t>;

void putBigEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void putLittleEndian16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putLittleEndian32(Bytes& out, std::uint32_t value) {
    putLittleEndian16(out, value & 0xffffU);
    putLittleEndian16(out, value >> 16);
}

std::uint8_t toByte(double channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
}

// --- PNG ------------------------------------------------------------------------------------

std::uint32_t crc32(const Bytes& data, std::size_t begin) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1U) ? 0xedb88320U ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xffffffffU;
    for (std::size_t i = begin; i < data.size(); ++i) {
        crc = table[(crc ^ data[i]) & 0xffU] ^ (crc >> 8);
    }
    return crc ^ 0xffffffffU;
}

std::uint32_t adler32(const Bytes& data) {
    constexpr std::uint32_t modulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % modulus;
        b = (b + a) % modulus;
    }
    return (b << 16) | a;
}

// A zlib stream made of stored deflate blocks: larger than compressed, but needs no compressor.
Bytes zlibStored(const Bytes& raw) {
    Bytes out{0x78, 0x01};
    constexpr std::size_t maxBlock = 65535;
    std::size_t offset = 0;
    do {
        const std::size_t length = std::min(maxBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        putLittleEndian16(out, static_cast<std::uint32_t>(length));
        putLittleEndian16(out, static_cast<std::uint32_t>(~length & 0xffffU));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    putBigEndian32(out, adler32(raw));
    return out;
}

void putChunk(Bytes& png, std::string_view type, const Bytes& data) {
    putBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    putBigEndian32(png, crc32(png, typeStart));
}

Bytes encodePng(const Image& image) {
    const auto side = static_cast<std::uint32_t>(image.size);
    Bytes header;
    putBigEndian32(header, side);
    putBigEndian32(header, side);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, no filter, no interlace

    Bytes raw;
    for (int y = 0; y < image.size; ++y) {
        raw.push_back(0); // filter type "none"
        for (int x = 0; x < image.size; ++x) {
            const Colour& c = image.at(x, y);
            raw.insert(raw.end(),
                       {toByte(c.red), toByte(c.green), toByte(c.blue), toByte(c.alpha)});
        }
    }

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlibStored(raw));
    putChunk(png, "IEND", {});
    return png;
}

// --- ICO ------------------------------------------------------------------------------------

using Palette = std::vector<Colour>;

const Palette monochromePalette{rgb(0, 0, 0), rgb(255, 255, 255)};

// The classic Windows 16-colour palette, in its usual order.
const Palette windowsPalette{
    rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
    rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
    rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};

std::uint32_t nearestPaletteIndex(const Colour& c, const Palette& palette) {
    std::uint32_t best = 0;
    double bestDistance = 1e9;
    for (std::uint32_t i = 0; i < palette.size(); ++i) {
        const Colour& p = palette[i];
        const double distance = (c.red - p.red) * (c.red - p.red) +
                                (c.green - p.green) * (c.green - p.green) +
                                (c.blue - p.blue) * (c.blue - p.blue);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

struct IcoImage {
    int size = 0;
    unsigned bitsPerPixel = 0;
    Bytes bitmap; // BITMAPINFOHEADER, palette, XOR bitmap, AND mask
};

// Rows of a BMP are stored bottom-up and padded to whole 32-bit words.
IcoImage encodeIcoBitmap(const Image& image, const Palette& palette, unsigned bitsPerPixel) {
    const auto side = static_cast<std::uint32_t>(image.size);
    const std::uint32_t xorRowBytes = (side * bitsPerPixel + 31) / 32 * 4;
    const std::uint32_t andRowBytes = (side + 31) / 32 * 4;

    Bytes out;
    putLittleEndian32(out, 40); // BITMAPINFOHEADER
    putLittleEndian32(out, side);
    putLittleEndian32(out, side * 2); // XOR bitmap and AND mask stacked
    putLittleEndian16(out, 1);        // planes
    putLittleEndian16(out, bitsPerPixel);
    putLittleEndian32(out, 0); // no compression
    putLittleEndian32(out, (xorRowBytes + andRowBytes) * side);
    putLittleEndian32(out, 0);
    putLittleEndian32(out, 0);
    putLittleEndian32(out, 0); // all palette entries used
    putLittleEndian32(out, 0);
    for (const Colour& c : palette) {
        out.insert(out.end(), {toByte(c.blue), toByte(c.green), toByte(c.red), 0});
    }

    const unsigned pixelsPerByte = 8 / bitsPerPixel;
    for (int y = image.size - 1; y >= 0; --y) {
        Bytes row(xorRowBytes, 0);
        for (int x = 0; x < image.size; ++x) {
            const Colour& c = image.at(x, y);
            // Transparent pixels must be black in the XOR bitmap, or Windows inverts the screen.
            const std::uint32_t index = c.alpha < 0.5 ? 0 : nearestPaletteIndex(c, palette);
            const auto column = static_cast<unsigned>(x);
            const unsigned shift = 8 - bitsPerPixel * (column % pixelsPerByte + 1);
            row[column / pixelsPerByte] |= static_cast<std::uint8_t>(index << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = image.size - 1; y >= 0; --y) {
        Bytes row(andRowBytes, 0);
        for (int x = 0; x < image.size; ++x) {
            if (image.at(x, y).alpha < 0.5) {
                const auto column = static_cast<unsigned>(x);
                row[column / 8] |= static_cast<std::uint8_t>(0x80U >> (column % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return {image.size, bitsPerPixel, out};
}

Bytes encodeIco(const std::vector<IcoImage>& images) {
    Bytes out;
    putLittleEndian16(out, 0); // reserved
    putLittleEndian16(out, 1); // icon, not cursor
    putLittleEndian16(out, static_cast<std::uint32_t>(images.size()));

    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const IcoImage& image : images) {
        out.push_back(static_cast<std::uint8_t>(image.size)); // sizes up to 255 only
        out.push_back(static_cast<std::uint8_t>(image.size));
        out.push_back(static_cast<std::uint8_t>(1U << image.bitsPerPixel)); // colour count
        out.push_back(0);
        putLittleEndian16(out, 1); // planes
        putLittleEndian16(out, image.bitsPerPixel);
        putLittleEndian32(out, static_cast<std::uint32_t>(image.bitmap.size()));
        putLittleEndian32(out, offset);
        offset += static_cast<std::uint32_t>(image.bitmap.size());
    }
    for (const IcoImage& image : images) {
        out.insert(out.end(), image.bitmap.begin(), image.bitmap.end());
    }
    return out;
}

// --- The designs ----------------------------------------------------------------------------

const Colour oceanLight = rgb(0x5a, 0xa9, 0xf0);
const Colour oceanDark = rgb(0x16, 0x4f, 0xa8);
const Colour graticule = rgb(0xe6, 0xf3, 0xff);
const Colour rim = rgb(0x0b, 0x23, 0x4a);

GlobeStyle fullColourStyle(int size) {
    GlobeStyle style;
    style.tiltDegrees = 22;
    style.oceanLight = oceanLight;
    style.oceanDark = oceanDark;
    style.line = graticule;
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
GlobeStyle paletteStyle(int size, Colour ocean, Colour line, Colour outline) {
    GlobeStyle style = fullColourStyle(size);
    style.antialias = false;
    style.antialiasLines = false;
    style.oceanLight = ocean;
    style.oceanDark = ocean;
    style.line = line;
    style.outline = outline;
    return style;
}

GlobeStyle sixteenColourStyle(int size) {
    return paletteStyle(size, rgb(0, 0, 255), rgb(0, 255, 255), rgb(0, 0, 128));
}

GlobeStyle monochromeStyle(int size) {
    return paletteStyle(size, rgb(255, 255, 255), rgb(0, 0, 0), rgb(0, 0, 0));
}

// --- Pixels for the program ------------------------------------------------------------------

// A header with each image as `tarnwick::icon_pixels::size_<N>`: 0xAARRGGBB words, not
// premultiplied, row by row from the top, which is QImage::Format_ARGB32 on any byte order.
Bytes encodePixelHeader(const std::vector<Image>& images) {
    std::string text = "// Drawn by make_icon: tarnwick's window icon as 0xAARRGGBB words, row by "
                       "row.\n#pragma once\n\n#include <cstdint>\n\nnamespace "
                       "tarnwick::icon_pixels {\n";
    for (const Image& image : images) {
        text += "\ninline constexpr std::uint32_t size_" + std::to_string(image.size) + "[] = {";
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            const Colour& c = image.pixels[i];
            const std::uint32_t argb = std::uint32_t{toByte(c.alpha)} << 24 |
                                       std::uint32_t{toByte(c.red)} << 16 |
                                       std::uint32_t{toByte(c.green)} << 8 | toByte(c.blue);
            std::array<char, 24> word{};
            std::snprintf(word.data(), word.size(), "%s0x%08x,", i % 8 == 0 ? "\n    " : " ",
                          static_cast<unsigned>(argb));
            text += word.data();
        }
        text += "\n};\n";
    }
    text += "\n} // namespace tarnwick::icon_pixels\n";
    return Bytes(text.begin(), text.end());
}

bool writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "make_icon: cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icon OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outputDirectory = argv[1];
    std::error_code ignored; // a directory that cannot be made shows up when writing into it
    std::filesystem::create_directories(outputDirectory, ignored);

    bool ok = true;
    // The window icon stops at 48 px, the largest a title bar or task switcher asks a window
    // for; the 256 px image is for the icon theme, where desktops look for large icons.
    std::vector<Image> windowIcon;
    for (int size : {16, 32, 48, 256}) {
        const Image image = drawGlobe(size, fullColourStyle(size));
        const auto name = "tarnwick-" + std::to_string(size) + ".png";
        if (!writeFile(outputDirectory / name, encodePng(image))) {
            ok = false;
        }
        if (size <= 48) {
            windowIcon.push_back(image);
        }
    }
    if (!writeFile(outputDirectory / "tarnwick_icon_pixels.h", encodePixelHeader(windowIcon))) {
        ok = false;
    }

    const std::vector<IcoImage> icoImages{
        encodeIcoBitmap(drawGlobe(32, monochromeStyle(32)), monochromePalette, 1),
        encodeIcoBitmap(drawGlobe(32, sixteenColourStyle(32)), windowsPalette, 4),
        encodeIcoBitmap(drawGlobe(16, sixteenColourStyle(16)), windowsPalette, 4),
    };
    if (!writeFile(outputDirectory / "tarnwick.ico", encodeIco(icoImages))) {
        ok = false;
    }
    return ok ? 0 : 1;
}
