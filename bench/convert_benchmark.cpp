// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// How long one Convert takes on the sample position, against a floor: the six number reads, the
// arithmetic and the two number writes that any conversion of it has to do.
//
// Both work on the same in-memory texts. The floor reads them straight out of the strings with
// std::from_chars and writes with std::to_chars into reused strings; Convert goes through the
// FieldSet interface and its whole grammar (white space, signs, unit marks, hemisphere letters,
// error texts). What Convert costs beyond the floor is what that interface and grammar cost.

#include "convert_command.h"
#include "field_set.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

/// The fastest repetition: on a shared machine the one least disturbed by everything else.
double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

/// The eight fields Text1-Text8 as plain strings, in control order.
class MemoryFieldSet final : public tarnwick::FieldSet {
public:
    std::array<std::string, 8> texts{"61", "28", "31.53636", "23", "52", "20.72204", "", ""};

    std::optional<std::string> read(tarnwick::FieldName field) override {
        std::string* text = find(field);
        return text == nullptr ? std::nullopt : std::optional<std::string>(*text);
    }

    bool replace(tarnwick::FieldName field, std::string_view text) override {
        std::string* target = find(field);
        if (target == nullptr) {
            return false;
        }
        target->assign(text);
        return true;
    }

private:
    std::string* find(tarnwick::FieldName field) {
        const auto index = static_cast<std::size_t>(field);
        return index < texts.size() ? &texts[index] : nullptr;
    }
};

void BM_ConvertCommand(benchmark::State& state) {
    MemoryFieldSet fields;
    for (auto _ : state) {
        tarnwick::convert_command(fields);
        benchmark::DoNotOptimize(fields.texts[6].data());
        benchmark::DoNotOptimize(fields.texts[7].data());
        benchmark::ClobberMemory();
    }
    if (fields.texts[6] != "61.47542676666667" || fields.texts[7] != "23.87242278888889") {
        state.SkipWithError("unexpected results");
    }
}
BENCHMARK(BM_ConvertCommand)->ComputeStatistics("min", fastest);

double read_number(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void write_number(double value, std::string& text) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text.assign(buffer.data(), result.ptr);
}

void BM_Floor(benchmark::State& state) {
    MemoryFieldSet fields;
    auto& t = fields.texts;
    for (auto _ : state) {
        const double latitude =
            (read_number(t[0]) + read_number(t[1]) / 60.0) + read_number(t[2]) / 3600.0;
        const double longitude =
            (read_number(t[3]) + read_number(t[4]) / 60.0) + read_number(t[5]) / 3600.0;
        write_number(latitude, t[6]);
        write_number(longitude, t[7]);
        benchmark::DoNotOptimize(t[6].data());
        benchmark::DoNotOptimize(t[7].data());
        benchmark::ClobberMemory();
    }
    if (t[6] != "61.47542676666667" || t[7] != "23.87242278888889") {
        state.SkipWithError("unexpected results");
    }
}
BENCHMARK(BM_Floor)->ComputeStatistics("min", fastest);

} // namespace
