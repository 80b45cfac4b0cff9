// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

/// The Convert command's access to the window's text fields, by control name ("Text1" to
/// "Text8"). Texts are UTF-8. Either operation may fail: a read returns no text, a replace
/// returns false. An implementation may also throw; the command treats that as a failure too.
class FieldSet {
public:
    virtual ~FieldSet() = default;

    /// The current text of the named field, or nothing when it cannot be read.
    virtual std::optional<std::string> read(std::string_view field) = 0;

    /// Makes `text` the whole text of the named field; false when that failed.
    virtual bool replace(std::string_view field, std::string_view text) = 0;

protected:
    FieldSet() = default;
    FieldSet(const FieldSet&) = default;
    FieldSet& operator=(const FieldSet&) = default;
};

} // namespace tarnwick
