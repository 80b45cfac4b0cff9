// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// Fuzzing of the whole Convert command over a field set that may fail, against a model of the
// command written here from its rules, on the second reader of field_text_model.h: every read
// and write in order, and every result text, number or error, exactly.
//
// The input's first line says how each of Text1-Text8 behaves ('f': a read returns nothing and
// a write false, 't': both throw, anything else: works); the next six lines are the texts of
// Text1-Text6, the last one taking the rest of the input. In a text, "\n" stands for a line
// break and "\\" for a backslash; every other byte stands for itself.

#include "convert_command.h"
#include "field_number.h"
#include "field_text_model.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using field_text_model::escaped;
using tarnwick::FieldKind;
using tarnwick::FieldName;
using tarnwick::FieldSet;
namespace result_error = tarnwick::result_error;

/// The field's control name, for the record of accesses and the messages.
std::string name_of(FieldName field) {
    return "Text" + std::to_string(static_cast<int>(field) + 1);
}

std::string unescaped(std::string_view line) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == '\\')) {
            text += line[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            text += line[i];
        }
    }
    return text;
}

/// The fuzz input: how each field fails, and the texts of Text1-Text6.
struct Input {
    std::string faults;
    std::array<std::string, 6> texts;

    explicit Input(std::string_view data) {
        const std::size_t line_end = std::min(data.find('\n'), data.size());
        faults = data.substr(0, line_end);
        data.remove_prefix(std::min(line_end + 1, data.size()));
        for (std::size_t i = 0; i < texts.size() && !data.empty(); ++i) {
            const std::size_t end =
                i + 1 == texts.size() ? data.size() : std::min(data.find('\n'), data.size());
            texts[i] = unescaped(data.substr(0, end));
            data.remove_prefix(std::min(end + 1, data.size()));
        }
    }

    char fault(std::size_t field) const { return field < faults.size() ? faults[field] : '\0'; }
    bool fails(std::size_t field) const { return fault(field) == 'f' || fault(field) == 't'; }
};

/// The fields as the input says; records every access.
class FuzzFieldSet final : public FieldSet {
public:
    explicit FuzzFieldSet(const Input& input) : input_(input) {}

    std::vector<std::string> reads;
    std::vector<std::pair<std::string, std::string>> writes;

    std::optional<std::string> read(FieldName field) override {
        reads.push_back(name_of(field));
        const auto index = static_cast<std::size_t>(field);
        if (input_.fault(index) == 't') {
            throw std::runtime_error("read failed");
        }
        if (index >= input_.texts.size() || input_.fails(index)) {
            return std::nullopt;
        }
        return input_.texts[index];
    }

    bool replace(FieldName field, std::string_view text) override {
        writes.emplace_back(name_of(field), text);
        const auto index = static_cast<std::size_t>(field);
        if (input_.fault(index) == 't') {
            throw std::runtime_error("write failed");
        }
        return !input_.fails(index);
    }

private:
    const Input& input_;
};

/// The shortest text that reads back as the value; a zero is "0", never "-0".
std::string shortest_text(double value) {
    if (value == 0.0) {
        return "0";
    }
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), written.ptr};
}

struct ModelCoordinate {
    std::size_t degrees;
    std::size_t minutes;
    std::size_t seconds;
    FieldKind degrees_kind;
    std::string_view letters; // the coordinate's own: its positive one, then its negative one
};

constexpr ModelCoordinate model_latitude{0, 1, 2, FieldKind::latitude_degrees, "NS"};
constexpr ModelCoordinate model_longitude{3, 4, 5, FieldKind::longitude_degrees, "EW"};

/// The Convert command as its rules say, with the fields it reads, in order.
class ConvertModel {
public:
    explicit ConvertModel(const Input& input) : input_(input) {}

    std::vector<std::string> reads;

    std::string result(const ModelCoordinate& c) {
        using Number = field_text_model::Number;
        const auto own_letter = [&](const Number& n) {
            return n.spelled.hemisphere == c.letters[0] || n.spelled.hemisphere == c.letters[1];
        };
        const auto lettered = [](const Number& n) { return n.spelled.hemisphere != 0; };
        const auto marked = [](const Number& n) { return n.spelled.minus || n.spelled.hemisphere; };
        const auto plain_zero = [&](const Number& n, double value) {
            return value == 0.0 && !marked(n);
        };

        // Degrees and minutes, the minutes read first; a field's marks before its value.
        std::optional<std::string_view> failure;
        std::optional<Number> d;
        const std::optional<Number> m = read(c.minutes, FieldKind::minutes);
        double minutes = 0.0;
        double degrees_and_minutes = 0.0;
        if (!m || (lettered(*m) && !own_letter(*m))) {
            failure = result_error::invalid_minutes;
        } else if (m->out_of_range) {
            failure = result_error::out_of_range;
        } else {
            d = read(c.degrees, c.degrees_kind);
            if (!d || (d->spelled.whole_coordinate && !m->spelled.blank)) {
                failure = result_error::invalid_degrees;
            } else if (d->out_of_range) {
                failure = result_error::out_of_range;
            } else if ((m->spelled.minus && !plain_zero(*d, d->magnitudes[0])) ||
                       (lettered(*m) && marked(*d))) {
                failure = result_error::invalid_minutes;
            } else {
                minutes = d->spelled.whole_coordinate ? d->magnitudes[1] : m->magnitudes[0];
                degrees_and_minutes = d->magnitudes[0] + minutes / 60.0;
                if (std::isinf(degrees_and_minutes)) {
                    failure = result_error::out_of_range;
                }
            }
        }

        // Seconds: read whatever happened before; a failure before them stands.
        const std::optional<Number> s = read(c.seconds, FieldKind::seconds);
        if (failure) {
            return std::string(*failure);
        }
        if (input_.fails(c.seconds)) {
            return std::string(result_error::invalid_seconds);
        }
        // A whole coordinate, or a letter on the minutes, needs the seconds blank.
        if ((d->spelled.whole_coordinate || lettered(*m)) && (!s || !s->spelled.blank)) {
            return std::string(d->spelled.whole_coordinate ? result_error::invalid_degrees
                                                           : result_error::invalid_minutes);
        }
        if (!s || (lettered(*s) && !own_letter(*s))) {
            return std::string(result_error::invalid_seconds);
        }
        if (s->out_of_range) {
            return std::string(result_error::out_of_range);
        }
        const bool zero_so_far = plain_zero(*d, d->magnitudes[0]) && plain_zero(*m, minutes);
        if ((s->spelled.minus && !zero_so_far) || (lettered(*s) && (marked(*d) || marked(*m)))) {
            return std::string(result_error::invalid_seconds);
        }
        const double seconds = d->spelled.whole_coordinate ? d->magnitudes[2] : s->magnitudes[0];
        const double value = degrees_and_minutes + seconds / 3600.0;
        if (std::isinf(value)) {
            return std::string(result_error::out_of_range);
        }
        const auto negative = [&](const Number& n) {
            return n.spelled.minus || n.spelled.hemisphere == c.letters[1];
        };
        const bool south_or_west = negative(*d) || negative(*m) || negative(*s);
        return shortest_text(south_or_west ? -value : value);
    }

private:
    std::optional<field_text_model::Number> read(std::size_t field, FieldKind kind) {
        reads.push_back(name_of(static_cast<FieldName>(field)));
        if (input_.fails(field)) {
            return std::nullopt;
        }
        return field_text_model::read(input_.texts[field], kind);
    }

    const Input& input_;
};

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : " ") + name;
    }
    return text;
}

[[noreturn]] void disagree(const Input& input, const char* what, std::string_view convert,
                           std::string_view model) {
    std::fprintf(stderr, "convert_command disagrees with its model: %s\n", what);
    std::fprintf(stderr, "  faults: \"%s\"\n", escaped(input.faults).c_str());
    for (std::size_t i = 0; i < input.texts.size(); ++i) {
        std::fprintf(stderr, "  Text%zu: \"%s\"\n", i + 1, escaped(input.texts[i]).c_str());
    }
    std::fprintf(stderr, "  convert: \"%s\"\n  model:   \"%s\"\n", escaped(convert).c_str(),
                 escaped(model).c_str());
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input input(std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzFieldSet fields(input);
    tarnwick::convert_command(fields);

    ConvertModel model(input);
    const std::array<std::pair<std::string, std::string>, 2> writes{
        std::pair{name_of(FieldName::Text7), model.result(model_latitude)},
        std::pair{name_of(FieldName::Text8), model.result(model_longitude)}};

    if (fields.reads != model.reads) {
        disagree(input, "the fields read, in order", joined(fields.reads), joined(model.reads));
    }
    if (fields.writes.size() != writes.size()) {
        disagree(input, "the number of writes", std::to_string(fields.writes.size()), "2");
    }
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (fields.writes[i].first != writes[i].first) {
            disagree(input, "the field written", fields.writes[i].first, writes[i].first);
        }
        if (fields.writes[i].second != writes[i].second) {
            disagree(input, i == 0 ? "the latitude" : "the longitude", fields.writes[i].second,
                     writes[i].second);
        }
    }
    return 0;
}
