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
    FieldName degrees;
    FieldName minutes;
    FieldName seconds;
    FieldName result;
    FieldKind degrees_kind;
};

constexpr CoordinateFields latitude_fields{FieldName::Text1, FieldName::Text2, FieldName::Text3,
                                           FieldName::Text7, FieldKind::latitude_degrees};
constexpr CoordinateFields longitude_fields{FieldName::Text4, FieldName::Text5, FieldName::Text6,
                                            FieldName::Text8, FieldKind::longitude_degrees};

/// What the steps of one coordinate have built: the accumulated magnitude and its sign, or the
/// first failure.
struct Coordinate {
    std::optional<double> magnitude;
    bool negative = false;
    bool sign_marked = false;   // a minus or a letter on the degrees or the minutes
    bool unsigned_zero = false; // degrees and minutes both 0, neither with a sign mark
    double seconds_part = 0.0;  // of a whole coordinate in the degrees field
    // The failure, naming the field at fault, if the seconds field turns out not to be blank:
    // a whole coordinate in the degrees field, or a letter on the minutes, needs it blank.
    std::optional<std::string_view> needs_blank_seconds;
    std::optional<std::string_view> failure;

    void fail(std::string_view why) {
        if (!failure) {
            failure = why;
        }
    }
};

/// The field's text; nothing when it cannot be read, also when reading it throws.
std::optional<std::string> read_text(FieldSet& fields, FieldName field) noexcept {
    try {
        return fields.read(field);
    } catch (...) {
        return std::nullopt;
    }
}

/// The field's text read as a number; a field whose text cannot be read holds no number.
FieldReading read_number(FieldSet& fields, FieldName field, FieldKind kind) {
    const std::optional<std::string> text = read_text(fields, field);
    if (!text) {
        return ReadError::not_a_number;
    }
    return read_field_number(*text, kind);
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

bool is_letter_of(FieldKind degrees_kind, char hemisphere) {
    if (degrees_kind == FieldKind::latitude_degrees) {
        return hemisphere == 'N' || hemisphere == 'S';
    }
    return hemisphere == 'E' || hemisphere == 'W';
}

void add_degrees_and_minutes(FieldSet& fields, const CoordinateFields& names,
                             Coordinate& coordinate) {
    // Each field's own text is judged when it is read, its marks before its value: the minutes
    // are named for the other coordinate's letter before the degrees are read, and before a
    // value too large.
    const FieldReading minutes = read_number(fields, names.minutes, FieldKind::minutes);
    const auto* minutes_number = std::get_if<FieldNumber>(&minutes);
    if (minutes_number == nullptr ||
        (minutes_number->hemisphere != 0 &&
         !is_letter_of(names.degrees_kind, minutes_number->hemisphere))) {
        return coordinate.fail(result_error::invalid_minutes);
    }
    const FieldNumber& m = *minutes_number;
    if (m.out_of_range) {
        return coordinate.fail(result_error::out_of_range);
    }
    const FieldReading degrees = read_number(fields, names.degrees, names.degrees_kind);
    const auto* degrees_number = std::get_if<FieldNumber>(&degrees);
    if (degrees_number == nullptr) {
        return coordinate.fail(result_error::invalid_degrees);
    }
    const FieldNumber& d = *degrees_number;
    if (d.parts && !m.blank) {
        return coordinate.fail(result_error::invalid_degrees);
    }
    if (d.out_of_range) {
        return coordinate.fail(result_error::out_of_range);
    }
    const bool degrees_unsigned_zero = d.magnitude == 0.0 && !d.sign_marked();
    if (m.minus && !degrees_unsigned_zero) {
        return coordinate.fail(result_error::invalid_minutes);
    }
    if (m.hemisphere != 0) {
        if (d.sign_marked()) {
            return coordinate.fail(result_error::invalid_minutes);
        }
        coordinate.needs_blank_seconds = result_error::invalid_minutes;
    }
    double minutes_value = m.magnitude;
    if (d.parts) {
        minutes_value = d.parts->minutes;
        coordinate.seconds_part = d.parts->seconds;
        coordinate.needs_blank_seconds = result_error::invalid_degrees;
    }
    const double sum = d.magnitude + minutes_value / minutes_per_degree;
    if (!std::isfinite(sum)) {
        return coordinate.fail(result_error::out_of_range);
    }
    coordinate.magnitude = sum;
    coordinate.negative = d.negative() || m.negative();
    coordinate.sign_marked = d.sign_marked() || m.sign_marked();
    coordinate.unsigned_zero = degrees_unsigned_zero && minutes_value == 0.0 && !m.minus;
}

void add_seconds(FieldSet& fields, const CoordinateFields& names, Coordinate& coordinate) {
    const std::optional<std::string> text = read_text(fields, names.seconds);
    if (!text) {
        return coordinate.fail(result_error::invalid_seconds);
    }
    const FieldReading reading = read_field_number(*text, FieldKind::seconds);
    const auto* s = std::get_if<FieldNumber>(&reading);
    if (coordinate.magnitude && coordinate.needs_blank_seconds && (s == nullptr || !s->blank)) {
        return coordinate.fail(*coordinate.needs_blank_seconds);
    }
    if (s == nullptr || (s->hemisphere != 0 && !is_letter_of(names.degrees_kind, s->hemisphere))) {
        return coordinate.fail(result_error::invalid_seconds);
    }
    if (s->out_of_range) {
        return coordinate.fail(result_error::out_of_range);
    }
    if (!coordinate.magnitude) {
        return; // the degrees-and-minutes step failed: the coordinate has no value to add to
    }
    if (s->minus && !coordinate.unsigned_zero) {
        return coordinate.fail(result_error::invalid_seconds);
    }
    if (s->hemisphere != 0 && coordinate.sign_marked) {
        return coordinate.fail(result_error::invalid_seconds);
    }
    const double seconds_value = coordinate.seconds_part + s->magnitude;
    const double sum = *coordinate.magnitude + seconds_value / seconds_per_degree;
    if (!std::isfinite(sum)) {
        return coordinate.fail(result_error::out_of_range);
    }
    coordinate.magnitude = sum;
    coordinate.negative = coordinate.negative || s->negative();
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
