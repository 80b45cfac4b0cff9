// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "field_number.h"
#include "number_text.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tarnwick {
namespace {

using Kind = FieldKind;

using testing::PrintTo;
using testing::row_name;

// Feeds typed field texts to read_field_number and checks the variant that comes back, then checks
// the text NumberText writes for a double. Accepted rows must yield a FieldNumber with exactly the
// listed value, minus and letter; rejected rows must yield a ReadError. Each table runs through
// its own parameterised fixture, and a row's name becomes part of the test's name through
// row_name, so names within one instantiation must still differ once punctuation has turned into
// underscores. A separate test builds whole coordinates from combinations of marks, because their
// expected outcome follows from a rule rather than from a table.
struct Accepted {
    const char* name;
    std::string text;
    Kind kind;
    // The size without its sign: "-61" is listed as 61.0 with minus set. Infinity stands for a
    // number beyond the range of a double.
    double magnitude;
    // Held apart from the magnitude because 0.0 and -0.0 compare equal; the "-0" row could not be
    // told from "0" by its value alone.
    bool minus;
    // Zero when no letter was typed, otherwise the capital letter, so that "s 61" is expected to
    // give 'S'.
    char hemisphere;
};

// The parameter type is tied to the fixture, which is why rejected rows need a fixture of their
// own.
class AcceptedText : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedText, ReadsAsNumber) {
    const Accepted& row = GetParam();
    const FieldReading reading = read_field_number(row.text, row.kind);
    // get_if gives null when the variant holds the error instead, and the ASSERT below then ends
    // the test before the pointer is used.
    const auto* number = std::get_if<FieldNumber>(&reading);
    ASSERT_NE(number, nullptr) << "rejected: '" << row.text << "'";
    // An exact comparison, not one within a tolerance: the tie row and the subnormal rows differ
    // from a wrong rounding by only one step of a double.
    EXPECT_EQ(number->magnitude, row.magnitude);
    EXPECT_EQ(number->minus, row.minus);
    EXPECT_EQ(number->hemisphere, row.hemisphere);
    // The flag has no column of its own but follows from the expected magnitude: "1e400" expects
    // infinity and so the flag, while "1e-400" expects zero and no flag.
    EXPECT_EQ(number->out_of_range, std::isinf(row.magnitude));
}

// About 4.94e-324, so both "5e-324" and "-4.9e-324" round to this magnitude, and NumberText writes
// it back in the shorter form.
constexpr double smallest_subnormal = std::numeric_limits<double>::denorm_min();
constexpr double too_large = std::numeric_limits<double>::infinity();

// Values follow the order of the fields: name, text, kind, magnitude, minus, letter. Several rows
// pin down close decisions. In "23E" no digits follow the E, so it is the hemisphere; in "2e3e"
// the first e takes the 3 as its exponent and the second is the letter, giving 2000 east.
// 9007199254740993 lies halfway between two doubles and goes to the even one, ending in 992.
// 1.7976931348623159e308 lies more than half a step above the largest double and becomes infinity.
INSTANTIATE_TEST_SUITE_P(
    Grammar, AcceptedText,
    ::testing::Values(
        Accepted{"empty reads as zero", "", Kind::seconds, 0.0, false, 0},
        Accepted{"all space reads as zero", " \t\u00A0\u202F", Kind::seconds, 0.0, false, 0},
        Accepted{"spaces around", "\t 61\u00A0 ", Kind::latitude_degrees, 61.0, false, 0},
        Accepted{"plus sign", "+61", Kind::latitude_degrees, 61.0, false, 0},
        Accepted{"hyphen minus", "-61", Kind::latitude_degrees, 61.0, true, 0},
        Accepted{"minus sign U+2212", "\u221261", Kind::latitude_degrees, 61.0, true, 0},
        Accepted{"negative zero keeps its minus", "-0", Kind::latitude_degrees, 0.0, true, 0},
        Accepted{"decimal point", "31.53636", Kind::seconds, 31.53636, false, 0},
        Accepted{"decimal comma", "31,53636", Kind::seconds, 31.53636, false, 0},
        Accepted{"trailing separator", "5.", Kind::minutes, 5.0, false, 0},
        Accepted{"leading separator", ".5", Kind::minutes, 0.5, false, 0},
        Accepted{"exponent", "1.5e3", Kind::seconds, 1500.0, false, 0},
        Accepted{"signed capital exponent", "25E-1", Kind::seconds, 2.5, false, 0},
        Accepted{"correctly rounded tie", "9007199254740993", Kind::seconds, 9007199254740992.0,
                 false, 0},
        Accepted{"underflow reads as zero", "1e-400", Kind::seconds, 0.0, false, 0},
        Accepted{"subnormal is kept", "5e-324", Kind::seconds, smallest_subnormal, false, 0},
        Accepted{"long zero mantissa with huge exponent", "0.000e999999999999", Kind::seconds, 0.0,
                 false, 0},
        Accepted{"degree sign", "61\u00B0", Kind::latitude_degrees, 61.0, false, 0},
        Accepted{"ordinal indicator as degrees", "61 \u00BA", Kind::longitude_degrees, 61.0, false,
                 0},
        Accepted{"apostrophe minutes", "28'", Kind::minutes, 28.0, false, 0},
        Accepted{"prime minutes", "28\u2032", Kind::minutes, 28.0, false, 0},
        Accepted{"quotation mark minutes", "28 \u2019", Kind::minutes, 28.0, false, 0},
        Accepted{"double quote seconds", "31.5\"", Kind::seconds, 31.5, false, 0},
        Accepted{"double prime seconds", "31.5\u2033", Kind::seconds, 31.5, false, 0},
        Accepted{"right quotation seconds", "31.5\u201D", Kind::seconds, 31.5, false, 0},
        Accepted{"two apostrophes seconds", "31.5''", Kind::seconds, 31.5, false, 0},
        Accepted{"north after", "61N", Kind::latitude_degrees, 61.0, false, 'N'},
        Accepted{"south before, lower case", "s 61", Kind::latitude_degrees, 61.0, false, 'S'},
        Accepted{"mark then letter", "61\u00B0 S", Kind::latitude_degrees, 61.0, false, 'S'},
        Accepted{"east letter is no exponent", "23E", Kind::longitude_degrees, 23.0, false, 'E'},
        Accepted{"exponent then east", "2e3e", Kind::longitude_degrees, 2000.0, false, 'E'},
        Accepted{"west before", "W23", Kind::longitude_degrees, 23.0, false, 'W'},
        Accepted{"plus with a letter", "+61 S", Kind::latitude_degrees, 61.0, false, 'S'},
        Accepted{"letter on the minutes, any coordinate's", "28 E", Kind::minutes, 28.0, false,
                 'E'},
        Accepted{"letter after the seconds mark", "31.5\u2033W", Kind::seconds, 31.5, false, 'W'},
        // Beyond the double range: infinity, with the marks as written, so that the command can
        // name a field whose letter is wrong before it reports the range.
        Accepted{"overflow", "1e400", Kind::seconds, too_large, false, 0},
        Accepted{"negative overflow", "-1e400", Kind::latitude_degrees, too_large, true, 0},
        Accepted{"overflow by digits", "1" + std::string(400, '0'), Kind::seconds, too_large, false,
                 0},
        Accepted{"just above the largest double", "1.7976931348623159e308", Kind::seconds,
                 too_large, false, 0},
        Accepted{"letter on overflowing minutes", "1e400E", Kind::minutes, too_large, false, 'E'},
        Accepted{"letter after an overflowing seconds mark", "1e400\u2033E", Kind::seconds,
                 too_large, false, 'E'}),
    row_name);

// The README's forms: a plus in any field, and the smallest magnitudes.
INSTANTIATE_TEST_SUITE_P(Readme, AcceptedText,
                         ::testing::Values(Accepted{"plus on the minutes", "+30", Kind::minutes,
                                                    30.0, false, 0},
                                           Accepted{"negative subnormal", "-4.9e-324",
                                                    Kind::seconds, smallest_subnormal, true, 0}),
                         row_name);

// A text that must give no number, with the kind of field it is typed in. The kind matters: "61'"
// is refused as degrees, while the same mark is accepted on minutes.
struct Rejected {
    const char* name;
    std::string text;
    Kind kind;
    // Kept per row, so that a row with another reason can join the table without a change to the
    // test body.
    ReadError error;
};

class RejectedText : public ::testing::TestWithParam<Rejected> {};

TEST_P(RejectedText, IsRejectedWithItsReason) {
    const Rejected& row = GetParam();
    const FieldReading reading = read_field_number(row.text, row.kind);
    // The mirror of the accepted case: null here means that a number was read, and the message
    // then quotes the text that got through.
    const auto* error = std::get_if<ReadError>(&reading);
    ASSERT_NE(error, nullptr) << "accepted: '" << row.text << "'";
    EXPECT_EQ(*error, row.error);
}

// The one reason that the rows of both rejected tables expect.
constexpr auto invalid = ReadError::not_a_number;

// Many rows sit one step away from an accepted text, so the two tables should be changed together.
// "+61 S" is accepted but "-61 S" is not; "28 E" is accepted on minutes but "N 28" and "28 n" are
// not, although a degrees field takes "s 61". The prefix is the same as for the accepted rows,
// which is allowed because GoogleTest joins it with the fixture's name.
INSTANTIATE_TEST_SUITE_P(
    Grammar, RejectedText,
    ::testing::Values(
        Rejected{"letters", "abc", Kind::latitude_degrees, invalid},
        Rejected{"infinity", "inf", Kind::seconds, invalid},
        Rejected{"not a number", "nan", Kind::seconds, invalid},
        Rejected{"hexadecimal", "0x1A", Kind::seconds, invalid},
        Rejected{"second separator", "1.2.3", Kind::seconds, invalid},
        Rejected{"point and comma", "1,2.3", Kind::seconds, invalid},
        Rejected{"thousands separated by space", "1 000", Kind::seconds, invalid},
        Rejected{"separator alone", ".", Kind::seconds, invalid},
        Rejected{"sign alone", "-", Kind::seconds, invalid},
        Rejected{"sign after the digits", "61-", Kind::latitude_degrees, invalid},
        Rejected{"space after the sign", "- 61", Kind::latitude_degrees, invalid},
        Rejected{"two signs", "+-61", Kind::latitude_degrees, invalid},
        Rejected{"exponent without digits", "1e", Kind::seconds, invalid},
        Rejected{"exponent sign without digits", "1e+", Kind::seconds, invalid},
        Rejected{"other coordinate's letter", "61 W", Kind::latitude_degrees, invalid},
        Rejected{"latitude letter in a longitude", "23 N", Kind::longitude_degrees, invalid},
        Rejected{"lower-case letter in minutes", "28 n", Kind::minutes, invalid},
        Rejected{"letter before the minutes", "N 28", Kind::minutes, invalid},
        Rejected{"minus and letter", "-61 S", Kind::latitude_degrees, invalid},
        Rejected{"two letters", "N 61 S", Kind::latitude_degrees, invalid},
        Rejected{"degrees mark in minutes", "28\u00B0", Kind::minutes, invalid},
        Rejected{"minutes mark in degrees", "61'", Kind::latitude_degrees, invalid},
        Rejected{"seconds mark in minutes", "28''", Kind::minutes, invalid},
        Rejected{"two marks", "61\u00B0\u00B0", Kind::latitude_degrees, invalid},
        Rejected{"mark before the number", "\u00B061", Kind::latitude_degrees, invalid},
        Rejected{"letter between number and mark", "61 N\u00B0", Kind::latitude_degrees, invalid},
        Rejected{"non-ASCII digit", "\u0663", Kind::seconds, invalid},
        Rejected{"invalid UTF-8", "61\x80", Kind::seconds, invalid}),
    row_name);

// Look-alikes that are not numbers, and a minus with a letter after the degrees.
INSTANTIATE_TEST_SUITE_P(
    Readme, RejectedText,
    ::testing::Values(Rejected{"full-width digits", "\uFF16\uFF11", Kind::seconds, invalid},
                      Rejected{"two primes are no seconds mark", "31\u2032\u2032", Kind::seconds,
                               invalid},
                      Rejected{"minus and letter on the minutes", "-18N", Kind::minutes, invalid},
                      Rejected{"minus and letter on the seconds", "-55S", Kind::seconds, invalid}),
    row_name);

// Every mark on every part of a whole coordinate: only the part's own mark makes it one.
TEST(WholeCoordinate, EachPartTakesOnlyItsOwnMark) {
    // Groups the different spellings of a mark by the part they belong to, so that the expected
    // outcome can be worked out from the units alone.
    enum class Unit { degrees, minutes, seconds };
    struct Mark {
        std::string text;
        Unit unit;
    };
    // Two spellings for degrees, three for minutes and four for seconds. One apostrophe marks
    // minutes and two together mark seconds, so both must be here to show that they are kept
    // apart.
    const Mark marks[] = {
        {"\u00B0", Unit::degrees}, {"\u00BA", Unit::degrees}, {"'", Unit::minutes},
        {"\u2032", Unit::minutes}, {"\u2019", Unit::minutes}, {"\"", Unit::seconds},
        {"\u2033", Unit::seconds}, {"\u201D", Unit::seconds}, {"''", Unit::seconds}};
    // Nine marks in each place make 81 texts of two parts and 729 of three.
    for (const Mark& first : marks) {
        for (const Mark& second : marks) {
            // True for 2 x 3 = 6 of the 81 pairs. With one of the four seconds marks in third
            // place, 24 of the 729 longer texts are expected to be accepted.
            const bool parts_marked = first.unit == Unit::degrees && second.unit == Unit::minutes;
            // Minutes are the last part here and carry a fraction, 18.5; in the three-part text
            // below they are a whole 18, followed by the seconds.
            const std::string two_parts = "41" + first.text + "18.5" + second.text;
            const FieldReading two = read_field_number(two_parts, Kind::latitude_degrees);
            const auto* number = std::get_if<FieldNumber>(&two);
            EXPECT_EQ(number != nullptr, parts_marked) << two_parts;
            // EXPECT lets the loop go on after a failure, so the pointer has to be tested again
            // before it is used, and the parts before they are read.
            if (number != nullptr && number->parts) {
                EXPECT_EQ(number->parts->minutes, 18.5) << two_parts;
            }
            for (const Mark& third : marks) {
                const std::string three_parts =
                    "41" + first.text + "18" + second.text + "55" + third.text;
                const FieldReading three = read_field_number(three_parts, Kind::latitude_degrees);
                number = std::get_if<FieldNumber>(&three);
                EXPECT_EQ(number != nullptr, parts_marked && third.unit == Unit::seconds)
                    << three_parts;
                if (number != nullptr && number->parts) {
                    EXPECT_EQ(number->parts->seconds, 55.0) << three_parts;
                }
            }
        }
    }
}

// Each NumberText is a temporary that lives until its comparison is done, so view() is best kept
// in the same expression. The cases cover a whole number without a decimal point, a large value in
// exponent form and the two ends of the double range.
TEST(NumberText, WritesTheShortestRoundTripForm) {
    EXPECT_EQ(NumberText(61.47542676666667).view(), "61.47542676666667");
    EXPECT_EQ(NumberText(200.0).view(), "200");
    EXPECT_EQ(NumberText(-0.5).view(), "-0.5");
    // Zero loses its sign in the output, although -0.5 above keeps it and the reader reports the
    // minus of "-0".
    EXPECT_EQ(NumberText(-0.0).view(), "0");
    EXPECT_EQ(NumberText(1e21).view(), "1e+21");
    // One digit is enough to read back as the same double, so the longer 4.94e-324 would not be
    // the shortest form.
    EXPECT_EQ(NumberText(smallest_subnormal).view(), "5e-324");
    EXPECT_EQ(NumberText(-std::numeric_limits<double>::max()).view(), "-1.7976931348623157e+308");
}

} // namespace
} // namespace tarnwick
