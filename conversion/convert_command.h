// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#pragma once

#include "field_set.h"

#include <string_view>

namespace tarnwick {

/// The texts a result field shows instead of a number when its coordinate failed.
namespace result_error {
inline constexpr std::string_view invalid_degrees = "invalid degrees";
inline constexpr std::string_view invalid_minutes = "invalid minutes";
inline constexpr std::string_view invalid_seconds = "invalid seconds";
inline constexpr std::string_view out_of_range = "out of range";
} // namespace result_error

/// Converts the latitude in Text1-Text3 and the longitude in Text4-Text6 (degrees, minutes,
/// seconds) into decimal degrees and writes them into Text7 and Text8.
///
/// Each coordinate is (degrees + minutes/60) + seconds/3600 in exactly this association, in
/// IEEE double precision, computed on the magnitudes; the coordinate's one sign is applied last
/// (negation is exact). The sign comes from a minus or S/W on the degrees, also for "-0"; a
/// minus on the minutes only counts when the degrees are 0 without a sign mark, a minus on the
/// seconds only when degrees and minutes are both 0 without one; any other minus makes its
/// field invalid. Field texts are read as `read_field_number` describes.
///
/// A hemisphere letter may also close the minutes or the seconds, when that field is the last
/// one of its coordinate that is not blank. Such a letter makes its own field invalid when it
/// is the other coordinate's, when an earlier field of the coordinate carries a minus or a
/// letter, or (on the minutes) when the seconds are not blank. A degrees field holding a whole
/// coordinate (`41°18′55″N`) counts only while the minutes and seconds fields are blank; else
/// the degrees are invalid. Its parts go into the same association.
///
/// The minutes are read before the degrees, then the seconds; latitude before longitude; each
/// field at most once. A check that needs a field read later is made in the step that reads it.
/// Each step is guarded on its own: a failure ends that step (minutes that fail leave the degrees
/// unread; the seconds are read all the same), fails its coordinate and leaves the other one
/// alone. A failed coordinate's result field gets one of the `result_error` texts,
/// naming the first field at fault (a field that cannot be read is invalid), or "out of range"
/// when a value or a sum is beyond the double range. A field's own text is judged as it is read,
/// its marks before its value: minutes with the other coordinate's letter are invalid before the
/// degrees are read, seconds with it even when their value is too large, and a whole coordinate
/// while the minutes are not blank is invalid degrees whatever its value. Both result fields are
/// always written; a result field that cannot be written is skipped.
///
/// Text1-Text6 are never written and Text7-Text8 never read. No range check: 200 degrees or 90
/// minutes are converted as they are. Nothing is thrown, returned or kept between runs.
void convert_command(FieldSet& fields) noexcept;

} // namespace tarnwick
