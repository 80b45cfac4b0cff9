// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include "field_set.h"

#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {

/// Prints a field as its control name where GoogleTest shows a value.
inline void PrintTo(FieldName field, std::ostream* out) {
    *out << "Text" << static_cast<int>(field) + 1;
}

namespace testing {

/// An in-memory field set that records every access and fails the fields it is told to.
class FakeFieldSet : public FieldSet {
public:
    std::map<FieldName, std::string> texts;
    std::vector<FieldName> reads;
    std::vector<FieldName> writes;
    std::set<FieldName> unreadable; // read returns no text
    std::set<FieldName> unwritable; // replace returns false
    std::set<FieldName> throwing;   // read and replace throw

    std::optional<std::string> read(FieldName field) override {
        reads.push_back(field);
        if (throwing.contains(field)) {
            throw std::runtime_error("read failed");
        }
        if (unreadable.contains(field)) {
            return std::nullopt;
        }
        const auto found = texts.find(field);
        return found == texts.end() ? std::string() : found->second;
    }

    bool replace(FieldName field, std::string_view text) override {
        writes.push_back(field);
        if (throwing.contains(field)) {
            throw std::runtime_error("write failed");
        }
        if (unwritable.contains(field)) {
            return false;
        }
        texts.insert_or_assign(field, std::string(text));
        return true;
    }
};

} // namespace testing
} // namespace tarnwick
