// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

/// The window's eight text fields, by control name. Declared in control order: `TextN` is the
/// N-th. A name that is not one of these does not compile.
enum class FieldName { Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8 };

/// The Convert command's access to the window's text fields. Texts are UTF-8. Either operation
/// may fail: a read returns no text, a replace returns false. An implementation may also throw;
/// the command treats that as a failure too.
class FieldSet {
public:
    virtual ~FieldSet() = default;

    /// The current text of the field, or nothing when it cannot be read.
    virtual std::optional<std::string> read(FieldName field) = 0;

    /// Makes `text` the whole text of the field; false when that failed.
    virtual bool replace(FieldName field, std::string_view text) = 0;

protected:
    FieldSet() = default;
    FieldSet(const FieldSet&) = default;
    FieldSet& operator=(const FieldSet&) = default;
};

} // namespace tarnwick
