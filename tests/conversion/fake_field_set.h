// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include "field_set.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::testing {

/// An in-memory field set that records every access and fails the fields it is told to.
class FakeFieldSet : public FieldSet {
public:
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<std::string> reads;
    std::vector<std::string> writes;
    std::set<std::string, std::less<>> unreadable; // read returns no text
    std::set<std::string, std::less<>> unwritable; // replace returns false
    std::set<std::string, std::less<>> throwing;   // read and replace throw

    std::optional<std::string> read(std::string_view field) override {
        reads.emplace_back(field);
        if (throwing.contains(field)) {
            throw std::runtime_error("read failed");
        }
        if (unreadable.contains(field)) {
            return std::nullopt;
        }
        const auto found = texts.find(field);
        return found == texts.end() ? std::string() : found->second;
    }

    bool replace(std::string_view field, std::string_view text) override {
        writes.emplace_back(field);
        if (throwing.contains(field)) {
            throw std::runtime_error("write failed");
        }
        if (unwritable.contains(field)) {
            return false;
        }
        texts.insert_or_assign(std::string(field), std::string(text));
        return true;
    }
};

} // namespace tarnwick::testing
