// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "convert_command.h"

#include "field_number.h"
#include "number_text.h"

#include <cmath>
#include <optional>
#include <string>
#include <variant>

namespace tarnwick {
namespace {

constexpr double minutes_per_degree = 60.0;
constexpr double seconds_per_degree = 3600.0;

struct CoordinateFields {
    std::string_view degrees;
    std::string_view minutes;
    std::string_view seconds;
    std::string_view result;
    FieldKind degrees_kind;
};

constexpr CoordinateFields latitude_fields{"Text1", "Text2", "Text3", "Text7",
                                           FieldKind::latitude_degrees};
constexpr CoordinateFields longitude_fields{"Text4", "Text5", "Text6", "Text8",
                                            FieldKind::longitude_degrees};

/// What the steps of one coordinate have built: the accumulated magnitude and its sign, or the
/// first failure.
struct Coordinate {
    std::optional<double> magnitude;
    bool negative = false;
    bool unsigned_zero = false; // degrees and minutes both 0, neither with a sign mark
    std::optional<std::string_view> failure;

    void fail(std::string_view why) {
        if (!failure) {
            failure = why;
        }
    }
};

/// The field's text; nothing when it cannot be read, also when reading it throws.
std::optional<std::string> read_text(FieldSet& fields, std::string_view field) noexcept {
    try {
        return fields.read(field);
    } catch (...) {
        return std::nullopt;
    }
}

/// The field's number; nothing when it has none, and then the coordinate fails with the text
/// that names why.
std::optional<FieldNumber> read_number(FieldSet& fields, std::string_view field, FieldKind kind,
                                       std::string_view invalid, Coordinate& coordinate) {
    const std::optional<std::string> text = read_text(fields, field);
    if (!text) {
        coordinate.fail(invalid);
        return std::nullopt;
    }
    const FieldReading reading = read_field_number(*text, kind);
    if (const auto* number = std::get_if<FieldNumber>(&reading)) {
        return *number;
    }
    coordinate.fail(std::get<ReadError>(reading) == ReadError::out_of_range
                        ? result_error::out_of_range
                        : invalid);
    return std::nullopt;
}

/// The step guard: whatever a step throws ends that step and fails its coordinate.
template <typename Step>
void guarded(Coordinate& coordinate, std::string_view failure, Step&& step) noexcept {
    try {
        step();
    } catch (...) {
        coordinate.fail(failure);
    }
}

void add_degrees_and_minutes(FieldSet& fields, const CoordinateFields& names,
                             Coordinate& coordinate) {
    const std::optional<FieldNumber> minutes = read_number(
        fields, names.minutes, FieldKind::minutes, result_error::invalid_minutes, coordinate);
    if (!minutes) {
        return;
    }
    const std::optional<FieldNumber> degrees = read_number(
        fields, names.degrees, names.degrees_kind, result_error::invalid_degrees, coordinate);
    if (!degrees) {
        return;
    }
    const FieldNumber& d = *degrees;
    const FieldNumber& m = *minutes;
    const bool degrees_unsigned_zero = d.magnitude == 0.0 && !d.sign_marked();
    if (m.minus && !degrees_unsigned_zero) {
        return coordinate.fail(result_error::invalid_minutes);
    }
    const double sum = d.magnitude + m.magnitude / minutes_per_degree;
    if (!std::isfinite(sum)) {
        return coordinate.fail(result_error::out_of_range);
    }
    coordinate.magnitude = sum;
    coordinate.negative = d.negative() || m.minus;
    coordinate.unsigned_zero = degrees_unsigned_zero && m.magnitude == 0.0 && !m.minus;
}

void add_seconds(FieldSet& fields, const CoordinateFields& names, Coordinate& coordinate) {
    const std::optional<FieldNumber> seconds = read_number(
        fields, names.seconds, FieldKind::seconds, result_error::invalid_seconds, coordinate);
    if (!seconds) {
        return;
    }
    const FieldNumber& s = *seconds;
    if (!coordinate.magnitude) {
        return; // the degrees-and-minutes step failed: the coordinate has no value to add to
    }
    if (s.minus && !coordinate.unsigned_zero) {
        return coordinate.fail(result_error::invalid_seconds);
    }
    const double sum = *coordinate.magnitude + s.magnitude / seconds_per_degree;
    if (!std::isfinite(sum)) {
        return coordinate.fail(result_error::out_of_range);
    }
    coordinate.magnitude = sum;
    coordinate.negative = coordinate.negative || s.minus;
}

/// Writes the coordinate's number, or the text naming its failure; a result field that cannot
/// be written is skipped.
void write_result(FieldSet& fields, const CoordinateFields& names,
                  const Coordinate& coordinate) noexcept {
    try {
        if (coordinate.failure || !coordinate.magnitude) {
            fields.replace(names.result,
                           coordinate.failure.value_or(result_error::invalid_degrees));
            return;
        }
        const double value = *coordinate.magnitude;
        fields.replace(names.result, NumberText(coordinate.negative ? -value : value).view());
    } catch (...) {
        return;
    }
}

} // namespace

void convert_command(FieldSet& fields) noexcept {
    Coordinate latitude;
    Coordinate longitude;
    guarded(latitude, result_error::invalid_degrees,
            [&] { add_degrees_and_minutes(fields, latitude_fields, latitude); });
    guarded(latitude, result_error::invalid_seconds,
            [&] { add_seconds(fields, latitude_fields, latitude); });
    guarded(longitude, result_error::invalid_degrees,
            [&] { add_degrees_and_minutes(fields, longitude_fields, longitude); });
    guarded(longitude, result_error::invalid_seconds,
            [&] { add_seconds(fields, longitude_fields, longitude); });
    write_result(fields, latitude_fields, latitude);
    write_result(fields, longitude_fields, longitude);
}

} // namespace tarnwick
