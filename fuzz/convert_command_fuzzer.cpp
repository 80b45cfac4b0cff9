// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

// Fuzzing of the whole Convert command over a field set that may fail. The input's first line
// says how each of Text1-Text8 behaves ('f': a read returns nothing and a write false, 't': both
// throw, anything else: works); the next six lines are the texts of Text1-Text6, the last one
// taking the rest of the input.

#include "convert_command.h"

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

using tarnwick::FieldSet;
namespace result_error = tarnwick::result_error;

constexpr std::array<std::string_view, 8> field_names{"Text1", "Text2", "Text3", "Text4",
                                                      "Text5", "Text6", "Text7", "Text8"};

std::optional<std::size_t> field_index(std::string_view field) {
    for (std::size_t i = 0; i < field_names.size(); ++i) {
        if (field_names[i] == field) {
            return i;
        }
    }
    return std::nullopt;
}

/// Texts and faults from the fuzz input; records every access.
class FuzzFieldSet final : public FieldSet {
public:
    explicit FuzzFieldSet(std::string_view input) {
        const std::size_t line_end = std::min(input.find('\n'), input.size());
        faults_ = input.substr(0, line_end);
        input.remove_prefix(std::min(line_end + 1, input.size()));
        for (std::size_t i = 0; i < 6 && !input.empty(); ++i) {
            const std::size_t end =
                i == 5 ? input.size() : std::min(input.find('\n'), input.size());
            texts_[i] = input.substr(0, end);
            input.remove_prefix(std::min(end + 1, input.size()));
        }
    }

    std::vector<std::string> reads;
    std::vector<std::pair<std::string, std::string>> writes;

    std::optional<std::string> read(std::string_view field) override {
        reads.emplace_back(field);
        const char fault = fault_of(field);
        if (fault == 't') {
            throw std::runtime_error("read failed");
        }
        const std::optional<std::size_t> index = field_index(field);
        if (fault == 'f' || !index || *index >= texts_.size()) {
            return std::nullopt;
        }
        return std::string(texts_[*index]);
    }

    bool replace(std::string_view field, std::string_view text) override {
        writes.emplace_back(field, text);
        const char fault = fault_of(field);
        if (fault == 't') {
            throw std::runtime_error("write failed");
        }
        return fault != 'f';
    }

private:
    char fault_of(std::string_view field) const {
        const std::optional<std::size_t> index = field_index(field);
        return index && *index < faults_.size() ? faults_[*index] : '\0';
    }

    std::string_view faults_;
    std::array<std::string_view, 6> texts_{};
};

[[noreturn]] void fail(const char* why, std::string_view detail) {
    std::fprintf(stderr, "convert_command: %s: \"%.*s\"\n", why, static_cast<int>(detail.size()),
                 detail.data());
    __builtin_trap();
}

bool is_error_text(std::string_view text) {
    return text == result_error::invalid_degrees || text == result_error::invalid_minutes ||
           text == result_error::invalid_seconds || text == result_error::out_of_range;
}

/// A finite number, not "-0", in the one spelling std::to_chars gives its value.
bool is_shortest_number(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        (value == 0.0 && std::signbit(value))) {
        return false;
    }
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return written.ec == std::errc{} && std::string_view(buffer.data(), written.ptr) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFieldSet fields(std::string_view(reinterpret_cast<const char*>(data), size));
    tarnwick::convert_command(fields);

    for (const std::string& field : fields.reads) {
        const std::optional<std::size_t> index = field_index(field);
        if (!index || *index >= 6) {
            fail("read a field that is no input", field);
        }
    }
    if (fields.writes.size() != 2 || fields.writes[0].first != "Text7" ||
        fields.writes[1].first != "Text8") {
        fail("did not write exactly Text7, then Text8; first write",
             fields.writes.empty() ? "" : fields.writes[0].first);
    }
    for (const auto& [field, text] : fields.writes) {
        if (!is_error_text(text) && !is_shortest_number(text)) {
            fail("wrote neither an error text nor a shortest number", text);
        }
    }
    return 0;
}
