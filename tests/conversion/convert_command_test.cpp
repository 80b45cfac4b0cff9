// SPDX-FileCopyrightText: 2026 the tarnwick developers
// SPDX-License-Identifier: MIT

#include "convert_command.h"
#include "fake_field_set.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using enum FieldName;
using testing::FakeFieldSet;
using testing::PrintTo;
using testing::row_name;

// Fields are named by the FieldName type alone: a string, or a number, names none.
template <typename Name>
concept names_a_field = requires(FieldSet& fields, Name name) {
    // The call is not run; the concept holds if it would compile for a Name.
    fields.read(name);
};
// The positive case gives the refusals below their meaning: if read were renamed or took another
// type, they would hold for the wrong reason.
static_assert(names_a_field<FieldName>);
// An added overload or an implicit conversion that let a string or an int through would stop the
// build here.
static_assert(!names_a_field<const char*> && !names_a_field<std::string> && !names_a_field<int>);

// The results of sample_position: 61 + 28/60 + 31.53636/3600 and 23 + 52/60 + 20.72204/3600,
// summed from left to right and written as text. Tests also use them to show that the coordinate
// they left alone still came out right, so they must change together with the sample's fields.
const std::string sample_latitude = "61.47542676666667";
const std::string sample_longitude = "23.87242278888889";

// Text1 to Text3 hold the latitude's degrees, minutes and seconds, Text4 to Text6 the longitude's,
// and Text7 and Text8 take the two results. The results start as "0", which differs from both
// sample results, so a result that was never written can be told from one that was. The rows for
// unwritable results expect exactly this "0".
FakeFieldSet sample_position() {
    FakeFieldSet fields;
    fields.texts = {{Text1, "61"}, {Text2, "28"},       {Text3, "31.53636"}, {Text4, "23"},
                    {Text5, "52"}, {Text6, "20.72204"}, {Text7, "0"},        {Text8, "0"}};
    return fields;
}

// One conversion that must come out the same for latitude and longitude. The three texts are put
// in the fields as they stand, spaces and line breaks included, and the result is either the
// number's exact text or the message that replaces it.
struct Case {
    // Goes through row_name into the name of the test, and gtest wants those names distinct within
    // one instantiation.
    const char* name;
    std::string degrees;
    std::string minutes;
    std::string seconds;
    std::string result;
};

// Selects in convert which three fields a row replaces and which result field is the row's own.
enum class Coordinate { latitude, longitude };

/// Converts the sample position with one coordinate's three fields replaced by the row's; the
/// result of that coordinate, and in `other_result` the other one's.
template <typename Row>
std::string convert(Coordinate coordinate, const Row& row, std::string& other_result) {
    // Row may be a Case or a CoordinateCase; all that is asked of it is members named degrees,
    // minutes and seconds that can be assigned to a field's text.
    const bool latitude = coordinate == Coordinate::latitude;
    FakeFieldSet fields = sample_position();
    // The other coordinate keeps its sample texts. For a latitude row, Text1 to Text3 are replaced
    // while Text4 to Text6 stay, so Text8 should still show the sample longitude.
    fields.texts[latitude ? Text1 : Text4] = row.degrees;
    fields.texts[latitude ? Text2 : Text5] = row.minutes;
    fields.texts[latitude ? Text3 : Text6] = row.seconds;
    convert_command(fields);
    // Both results come from the same run. The choice is crosswise to the return below: for a
    // latitude row, Text8 goes to other_result and Text7 is returned.
    other_result = fields.texts[latitude ? Text8 : Text7];
    return fields.texts[latitude ? Text7 : Text8];
}

// Rows without hemisphere letters hold for either coordinate.
class EitherCoordinate : public ::testing::TestWithParam<Case> {};

// Runs the row in the latitude's fields and checks that the longitude is undisturbed, whether the
// row converts or fails. With the row 0, 90, 0 the latitude must read 1.5 and the longitude still
// 23.87242278888889.
TEST_P(EitherCoordinate, Latitude) {
    std::string longitude;
    EXPECT_EQ(convert(Coordinate::latitude, GetParam(), longitude), GetParam().result);
    EXPECT_EQ(longitude, sample_longitude);
}

// The same rows in Text4 to Text6. Here the latitude is the undisturbed one, so a fault in the
// second coordinate must not reach back to the first result.
TEST_P(EitherCoordinate, Longitude) {
    std::string latitude;
    EXPECT_EQ(convert(Coordinate::longitude, GetParam(), latitude), GetParam().result);
    EXPECT_EQ(latitude, sample_latitude);
}

// Results are compared as text, so a change in the last bit or in the choice between plain and
// exponent form fails a row. A minus on the degrees covers the whole sum: -61 and 28 give -(61 +
// 28/60) = -61.46666666666667, not -60.53.... A minus on a later field counts if what stands
// before it is zero or blank: 0, 0, -36 gives -36/3600 = -0.01. That test is on the value read:
// 1e-400 underflows to zero and lets -30 minutes give -0.5, while 4e-320 is still nonzero and
// makes the same minutes invalid.
INSTANTIATE_TEST_SUITE_P(
    Convert, EitherCoordinate,
    ::testing::Values(
        // 61 + (28/60 + 31.53636/3600) would give 61.475426766666665.
        Case{"sample latitude, left to right association", "61", "28", "31.53636", sample_latitude},
        Case{"sample longitude", "23", "52", "20.72204", sample_longitude},
        // The order of the arithmetic, mostly below one degree, where its last bit shows. Each
        // row names what a wrong order gives instead.
        // 23 * (1/60) gives 0.3833333333333333.
        Case{"minutes share is a division", "0", "23", "", "0.38333333333333336"},
        // 3 * (1/3600) gives 0.0008333333333333333.
        Case{"seconds share is a division", "0", "0", "3", "0.0008333333333333334"},
        // (0.36/60)/60 and (0 + 0.36/60)/60 give 1e-04.
        Case{"seconds share is one division", "", "", "0.36", "9.999999999999999e-05"},
        // (1 + 3/3600) + 13/60 and (1*60 + 13)/60 + 3/3600 give 1.2174999999999998.
        Case{"minutes added before seconds", "1", "13", "3", "1.2175"},
        // 1 + (1/60 + 3/3600), 1 + (1 + 3/60)/60, (3600 + 60 + 3)/3600 and the sum rounded once
        // from extended precision give 1.0175.
        Case{"degrees and minutes summed first", "1", "1", "3", "1.0174999999999998"},
        // (0 + 1/60 + 1/3600) in one extended-precision sum, or (60 + 1)/3600, gives
        // 0.016944444444444446.
        Case{"each sum rounded to double", "0", "1", "1", "0.016944444444444443"},
        Case{"exponent form where it is shorter", "100000", "", "", "1e+05"},
        Case{"southern degrees carry the minutes", "-61", "28", "0", "-61.46666666666667"},
        Case{"minus sign U+2212", "\u221261", "28", "31.53636", "-" + sample_latitude},
        Case{"minus on zero degrees", "-0", "30", "0", "-0.5"},
        Case{"minus on minutes after zero degrees", "0", "-30", "", "-0.5"},
        Case{"minus on minutes after blank degrees", "", "-30", "", "-0.5"},
        Case{"a plus is no sign mark", "+0", "-30", "", "-0.5"},
        Case{"underflowed degrees are zero", "1e-400", "-30", "", "-0.5"},
        Case{"subnormal degrees are not zero", "4e-320", "-30", "", "invalid minutes"},
        Case{"minus on seconds after zero degrees and minutes", "0", "0", "-36", "-0.01"},
        Case{"negative zero is written as zero", "-0", "0", "0", "0"},
        Case{"all blank", "", "", "", "0"}, Case{"minutes beyond sixty", "0", "90", "0", "1.5"},
        Case{"degrees beyond any range", "200", "0", "0", "200"},
        Case{"decimal comma, blank minutes and seconds", "61,5", "", "", "61.5"},
        Case{"a spreadsheet cell with its line break", "61\r\n", "", "", "61"},
        Case{"unit marks", "61\u00B0", "28\u2032", "31.53636\u2033", sample_latitude},
        Case{"ASCII unit marks with spaces", " 61 \u00B0", "28 '", "31.53636 ''", sample_latitude},
        Case{"no-break spaces", "\u00A061\u202F", "\t28", "31.53636\u00A0", sample_latitude},
        Case{"underflowing seconds are no failure", "61", "28", "1e-400", "61.46666666666667"},
        Case{"degrees not a number", "abc", "28", "0", "invalid degrees"},
        Case{"minus on minutes after nonzero degrees", "61", "-28", "0", "invalid minutes"},
        Case{"minus on minutes after signed zero degrees", "-0", "-30", "0", "invalid minutes"},
        Case{"minus on seconds after nonzero minutes", "0", "30", "-5", "invalid seconds"},
        Case{"minus on seconds after negative minutes", "0", "-30", "-5", "invalid seconds"},
        // Only a plain 0 (no minus, no letter) lets a minus on a later field count.
        Case{"minus on seconds after negative zero degrees", "-0", "0", "-36", "invalid seconds"},
        Case{"minus on seconds after negative zero minutes", "0", "-0", "-36", "invalid seconds"},
        Case{"minus on seconds after negative zero, blank minutes", "-0", "", "-36",
             "invalid seconds"},
        Case{"minus on seconds after plus zero degrees", "+0", "", "-36", "-0.01"},
        Case{"minus on seconds after blank degrees and minutes", "", "", "-36", "-0.01"},
        Case{"negative zero minutes after zero degrees", "0", "-0", "0", "0"},
        Case{"second separator in seconds", "61", "28", "1.2.3", "invalid seconds"},
        Case{"minutes are read first", "abc", "xyz", "0", "invalid minutes"},
        Case{"first failure is named", "abc", "28", "xyz", "invalid degrees"},
        Case{"bad seconds after good degrees show no partial sum", "61", "28", "x",
             "invalid seconds"},
        Case{"bad degrees show no seconds term", "x", "0", "36", "invalid degrees"},
        Case{"degrees and minutes overflow", "1.79e308", "1e308", "0", "out of range"},
        Case{"degrees beyond the double range", "1e400", "0", "0", "out of range"},
        Case{"seconds beyond the double range", "0", "0", "1e400", "out of range"},
        Case{"seconds sum overflows", "1.7976931348623157e308", "0", "1e308", "out of range"}),
    row_name);

// Which fault a coordinate's result names when several fields are wrong: the minutes' own text
// (its value too large included) first, then the degrees', then what is wrong with the minutes
// only beside the degrees (a minus), then the seconds. And the forms the README spells out.
INSTANTIATE_TEST_SUITE_P(
    NamingOrder, EitherCoordinate,
    ::testing::Values(
        Case{"minutes too large before bad degrees", "abc", "1e309", "", "out of range"},
        Case{"bad degrees before a minus on the minutes", "abc", "-5", "", "invalid degrees"},
        Case{"degrees too large before a minus on the minutes", "1e309", "-5", "", "out of range"},
        Case{"minus on the minutes before bad seconds", "61", "-5", "x", "invalid minutes"},
        Case{"bad degrees before a minus on the minutes and bad seconds", "abc", "-5", "x",
             "invalid degrees"},
        Case{"plus on the degrees", "+5", "", "", "5"},
        Case{"plus on the minutes", "10", "+30", "", "10.5"},
        Case{"plus on the minutes after zero degrees", "0", "+30", "", "0.5"},
        Case{"smallest subnormal", "4.9e-324", "", "", "5e-324"},
        Case{"negative subnormal keeps its sign", "-4.9e-324", "", "", "-5e-324"},
        Case{"negative underflow is zero", "-1e-400", "", "", "0"},
        Case{"full-width digits", "\uFF16\uFF11", "", "", "invalid degrees"},
        Case{"Arabic-Indic digits", "\u0666\u0661", "", "", "invalid degrees"},
        Case{"two primes are no seconds mark", "61", "28", "31\u2032\u2032", "invalid seconds"},
        Case{"whole coordinate without its minutes", "41\u00B055\u2033", "", "",
             "invalid degrees"}),
    row_name);

// A Case that also names its coordinate, since a hemisphere letter is right for one coordinate and
// wrong for the other: "61 S" is a latitude, but the S makes a longitude invalid. The text members
// keep the names used in Case, because convert reads both types through them.
struct CoordinateCase {
    const char* name;
    Coordinate coordinate;
    std::string degrees;
    std::string minutes;
    std::string seconds;
    std::string result;
};

// Short names for the coordinate column of the rows below. A member or local variable of the same
// name hides them, as the two strings in FieldFault do within that struct.
constexpr auto latitude = Coordinate::latitude;
constexpr auto longitude = Coordinate::longitude;

// Hemisphere letters, and the forms that pasted text brings: any white space, the letter on the
// last field, a whole coordinate in the degrees field. The results follow
// (d + m/60) + s/3600; 41 + (18/60 + 55/3600) would end in ...78.
class OneCoordinate : public ::testing::TestWithParam<CoordinateCase> {};

// Converts the row in the coordinate it names; the message or number must land in that
// coordinate's result field alone.
TEST_P(OneCoordinate, Converts) {
    const CoordinateCase& row = GetParam();
    std::string other;
    EXPECT_EQ(convert(row.coordinate, row, other), row.result);
    // The coordinate not named by the row still has its sample fields, so a latitude row expects
    // the sample longitude here.
    EXPECT_EQ(other, row.coordinate == latitude ? sample_longitude : sample_latitude);
}

// 41 + 18/60 is 41.3, and 55/3600 adds 0.01527.... Rows that spell these three values in different
// ways share the text, and so does the test that tries each letter on the seconds.
const std::string pasted = "41.31527777777777"; // 41° 18′ 55″

INSTANTIATE_TEST_SUITE_P(
    Convert, OneCoordinate,
    ::testing::Values(
        CoordinateCase{"south after", latitude, "61 S", "28", "31.53636", "-" + sample_latitude},
        CoordinateCase{"south before", latitude, "S61", "28", "31.53636", "-" + sample_latitude},
        CoordinateCase{"north", latitude, "n 61\u00B0", "28", "31.53636", sample_latitude},
        CoordinateCase{"letter then plus", latitude, "N+61", "28", "31.53636", sample_latitude},
        CoordinateCase{"south on zero degrees", latitude, "S0", "30", "0", "-0.5"},
        CoordinateCase{"letter forbids minus on minutes", latitude, "0 N", "-30", "0",
                       "invalid minutes"},
        CoordinateCase{"longitude letter", latitude, "61 W", "0", "0", "invalid degrees"},
        CoordinateCase{"minus and letter", latitude, "-61 S", "0", "0", "invalid degrees"},
        CoordinateCase{"west after", longitude, "23 W", "52", "20.72204", "-" + sample_longitude},
        CoordinateCase{"west before, lower case", longitude, "w23", "52", "20.72204",
                       "-" + sample_longitude},
        CoordinateCase{"east letter is no exponent", longitude, "23E", "52", "20.72204",
                       sample_longitude},
        CoordinateCase{"latitude letter", longitude, "23 S", "0", "0", "invalid degrees"},

        // White space of every kind around the numbers and marks; none inside a number.
        CoordinateCase{"spreadsheet line breaks", latitude, "61\n", "28\r\n", "31.53636\r",
                       sample_latitude},
        CoordinateCase{"typographic spaces", latitude, "\u200961\u3000", "\u200728\u2002",
                       "\u2003\u200A31.53636\u1680\u205F", sample_latitude},
        CoordinateCase{"line and page separators", latitude, "\v61\f", "28\u2028",
                       "31.53636\u2029\u0085", sample_latitude},
        CoordinateCase{"invisible marks", latitude, "\uFEFF61\u200E\u00B0\u200F", "28\u2060\u2032",
                       "\u200B31.53636\u2033", sample_latitude},
        CoordinateCase{"only white space is blank", longitude, "\n", "\u3000", "\uFEFF\u200B", "0"},
        CoordinateCase{"line break inside a number", latitude, "6\n1", "28", "0",
                       "invalid degrees"},
        CoordinateCase{"thin space as thousands separator", latitude, "61", "28", "1\u2009000",
                       "invalid seconds"},

        // The hemisphere letter on the last field that is not blank.
        CoordinateCase{"letter on the seconds", latitude, "41\u00B0", "18\u2032", "55\u2033N",
                       pasted},
        CoordinateCase{"letter on the minutes", latitude, "41", "18.5\u2032S", "",
                       "-41.30833333333333"},
        CoordinateCase{"letter on bare seconds", longitude, "23", "52", "20.72204 W",
                       "-" + sample_longitude},
        CoordinateCase{"letter on minutes after blank degrees", longitude, "", "30\u2032W", " ",
                       "-0.5"},
        CoordinateCase{"east letter on the seconds", longitude, "0", "0", "36\u2033E", "0.01"},
        CoordinateCase{"lower case on the seconds may mean seconds", latitude, "41", "18", "55s",
                       "invalid seconds"},
        CoordinateCase{"letter on minutes before seconds", latitude, "41", "18N", "55",
                       "invalid minutes"},
        CoordinateCase{"letter on minutes before zero seconds", latitude, "41", "18N", "0",
                       "invalid minutes"},
        CoordinateCase{"letter on minutes before bad seconds", latitude, "41", "18N", "x",
                       "invalid minutes"},
        CoordinateCase{"letters on degrees and seconds", latitude, "41N", "18", "55S",
                       "invalid seconds"},
        CoordinateCase{"minus on degrees, letter on minutes", latitude, "-41", "18S", "",
                       "invalid minutes"},
        CoordinateCase{"minus on minutes, letter on seconds", latitude, "0", "-18", "55S",
                       "invalid seconds"},
        CoordinateCase{"minus and letter on the minutes", latitude, "41", "-18N", "",
                       "invalid minutes"},
        CoordinateCase{"longitude letter on the minutes", latitude, "41", "18E", "",
                       "invalid minutes"},
        CoordinateCase{"latitude letter on the seconds", longitude, "23", "52", "20N",
                       "invalid seconds"},
        CoordinateCase{"letter before the minutes", latitude, "41", "S 18\u2032", "",
                       "invalid minutes"},
        CoordinateCase{"south on zero degrees, minus on the seconds", latitude, "S0", "0", "-36",
                       "invalid seconds"},
        CoordinateCase{"letter on zero minutes, minus on the seconds", latitude, "0", "0S", "-36",
                       "invalid minutes"},

        // The minutes are named before the degrees, a field's letter before its value.
        CoordinateCase{"bad degrees, longitude letter on the minutes", latitude, "x", "18\u2032E",
                       "", "invalid minutes"},
        CoordinateCase{"degrees too large, longitude letter on the minutes", latitude, "1e400",
                       "18\u2032E", "", "invalid minutes"},
        CoordinateCase{"minutes too large with the longitude letter", latitude, "41", "1e400E", "",
                       "invalid minutes"},
        CoordinateCase{"seconds too large with the longitude letter", latitude, "41", "",
                       "1e400\u2033E", "invalid seconds"},
        CoordinateCase{"whole coordinate, longitude letter on the minutes left over", latitude,
                       "41\u00B018\u2032", "5E", "", "invalid minutes"},
        CoordinateCase{"minutes too large with their own letter", latitude, "41", "1e400N", "",
                       "out of range"},
        CoordinateCase{"latitude letter on the minutes, longitude too large", longitude, "1e400",
                       "52N", "", "invalid minutes"},

        // A whole coordinate in the degrees field, the minutes and seconds fields blank.
        CoordinateCase{"whole coordinate", latitude, "41\u00B018\u203255\u2033N", "", "", pasted},
        CoordinateCase{"whole coordinate, same sum as three fields", latitude,
                       "61\u00B028\u203231.53636\u2033", "", "", sample_latitude},
        CoordinateCase{"whole coordinate with spaces, south", latitude,
                       "41\u00B0 18\u2032 55.2\u2033 S", "", "", "-41.31533333333333"},
        CoordinateCase{"whole coordinate, letter first", latitude, "N 41\u00B018\u203255\u2033",
                       "\t", "", pasted},
        CoordinateCase{"degrees and decimal minutes", latitude, "41\u00B018.5\u2032", "", "",
                       "41.30833333333333"},
        CoordinateCase{"whole coordinate with a minus", latitude, "-41\u00B018\u203255\u2033", "",
                       "", "-" + pasted},
        CoordinateCase{"whole coordinate in ASCII marks", latitude, "41\u00B018'55''N", "", "",
                       pasted},
        CoordinateCase{"whole coordinate, other marks", longitude,
                       "w23\u00BA52\u201920.72204\u201D", "", "", "-" + sample_longitude},
        CoordinateCase{"exponent on the last part", latitude, "41\u00B018\u20325.5e1\u2033", "", "",
                       pasted},
        CoordinateCase{"packed form is a plain number", latitude, "411855N", "", "", "411855"},
        CoordinateCase{"whole coordinate with minutes left over", latitude,
                       "41\u00B018\u203255\u2033N", "28", "", "invalid degrees"},
        CoordinateCase{"whole coordinate with seconds left over", latitude,
                       "41\u00B018\u203255\u2033N", "", "31.53636", "invalid degrees"},
        CoordinateCase{"whole coordinate with bad seconds left over", latitude, "41\u00B018\u2032",
                       "", "x", "invalid degrees"},
        CoordinateCase{"whole coordinate with signed minutes left over", latitude,
                       "41\u00B018\u2032", "-5", "", "invalid degrees"},
        CoordinateCase{"whole coordinate with lettered minutes left over", latitude,
                       "41\u00B018\u2032N", "5S", "", "invalid degrees"},
        CoordinateCase{"whole coordinate with bad minutes left over", latitude, "41\u00B018\u2032",
                       "x", "", "invalid minutes"},
        CoordinateCase{"minutes part without its mark", latitude, "41\u00B018", "", "",
                       "invalid degrees"},
        CoordinateCase{"seconds part without its mark", latitude, "41\u00B018\u203255N", "", "",
                       "invalid degrees"},
        CoordinateCase{"minutes alone in degrees", latitude, "18\u2032", "", "", "invalid degrees"},
        CoordinateCase{"minutes and seconds in degrees", latitude, "18\u203255\u2033", "", "",
                       "invalid degrees"},
        CoordinateCase{"parts without marks", latitude, "41 18 55", "", "", "invalid degrees"},
        CoordinateCase{"dash form", latitude, "41-18-55N", "", "", "invalid degrees"},
        CoordinateCase{"fraction before the last part", latitude, "41.5\u00B018\u2032", "", "",
                       "invalid degrees"},
        CoordinateCase{"exponent before the last part", latitude, "41\u00B01e1\u203255\u2033", "",
                       "", "invalid degrees"},
        CoordinateCase{"two coordinates", latitude,
                       "41\u00B018\u203255\u2033N 72\u00B054\u203226\u2033W", "", "",
                       "invalid degrees"},
        CoordinateCase{"two letters around a whole coordinate", latitude,
                       "N 41\u00B018\u203255\u2033S", "", "", "invalid degrees"},
        CoordinateCase{"minus and letter on a whole coordinate", latitude, "-41\u00B018\u2032S", "",
                       "", "invalid degrees"},
        CoordinateCase{"latitude letter on a whole coordinate", longitude, "23\u00B052\u2032N", "",
                       "", "invalid degrees"},
        CoordinateCase{"whole coordinate beyond the double range", latitude, "41\u00B01e400\u2032",
                       "", "", "out of range"},
        CoordinateCase{"whole coordinate beyond the double range, minutes left over", latitude,
                       "41\u00B01e400\u2032", "5", "", "invalid degrees"}),
    row_name);

// Hemisphere letters in the naming order and the README's forms.
INSTANTIATE_TEST_SUITE_P(
    NamingOrder, OneCoordinate,
    ::testing::Values(CoordinateCase{"bad degrees before their own letter on the minutes", latitude,
                                     "abc", "5N", "", "invalid degrees"},
                      CoordinateCase{"minus and letter on the minutes before bad degrees", latitude,
                                     "abc", "-5N", "", "invalid minutes"},
                      CoordinateCase{"minus and letter on the seconds", latitude, "41", "18",
                                     "-55S", "invalid seconds"},
                      CoordinateCase{"plus then letter", latitude, "+61 N", "", "", "61"},
                      CoordinateCase{"west on zero is zero", longitude, "W 0", "", "", "0"}),
    row_name);

// Each letter on the minutes and on the seconds of each coordinate: its own letters give the
// sign, the other coordinate's make the field invalid.
TEST(ConvertCommand, EachLetterOnTheLastFieldIsJudged) {
    // The two letters a coordinate accepts; the second of them makes the result negative.
    struct Letters {
        Coordinate coordinate;
        char north_or_east;
        char south_or_west;
    };
    // Two coordinates, four letters and two places for the letter make sixteen conversions.
    for (const Letters& own : {Letters{latitude, 'N', 'S'}, Letters{longitude, 'E', 'W'}}) {
        for (const char letter : {'N', 'S', 'E', 'W'}) {
            // For the latitude, N and S are its own; E and W must be refused, although each of
            // them is right for the longitude.
            const bool is_own = letter == own.north_or_east || letter == own.south_or_west;
            // For a letter of the other coordinate the sign stays empty and goes unused, since the
            // expected text is then a message.
            const std::string sign = letter == own.south_or_west ? "-" : "";
            // The first operand is made a std::string because adding a char to a string literal
            // would move a pointer instead of appending the letter. The seconds are blank, which
            // leaves the minutes as the last field, where a letter is allowed: 41 + 18/60 = 41.3.
            // The name is empty because these rows do not pass through row_name.
            const Case on_minutes{"", "41", std::string("18\u2032") + letter, "",
                                  is_own ? sign + "41.3" : "invalid minutes"};
            // Here the minutes carry no letter and the seconds are last, so an accepted letter
            // gives the pasted value with its sign.
            const Case on_seconds{"", "41", "18", std::string("55\u2033") + letter,
                                  is_own ? sign + pasted : "invalid seconds"};
            for (const Case& row : {on_minutes, on_seconds}) {
                std::string other;
                // The loops run inside one test whose name says nothing of the row, so a failure
                // prints the three texts.
                EXPECT_EQ(convert(own.coordinate, row, other), row.result)
                    << row.degrees << " " << row.minutes << " " << row.seconds;
            }
        }
    }
}

// Puts a fault in each coordinate and checks that neither cuts the run short: the remaining inputs
// are still read and both results are still written.
TEST(ConvertCommand, ReadsInputsInOrderAndWritesOnlyResults) {
    FakeFieldSet fields = sample_position();
    // The latitude fails at its second read, the longitude at its last, so the order below covers
    // an early and a late failure.
    fields.texts[Text1] = "not a number";
    fields.texts[Text6] = "1.2.3";
    // A copy taken before the run, to compare the inputs with afterwards.
    const auto inputs_before = fields.texts;
    convert_command(fields);

    // In each coordinate the minutes come first, then the degrees, then the seconds. This order is
    // what lets a fault in the minutes' own text be named ahead of one in the degrees.
    const std::vector<FieldName> read_order{Text2, Text1, Text3, Text5, Text4, Text6};
    // Comparing the whole list also catches a field read twice or left out, which checking the
    // results alone would not.
    EXPECT_EQ(fields.reads, read_order);
    // One write for each result, the latitude's first, and none to an input field.
    EXPECT_EQ(fields.writes, (std::vector<FieldName>{Text7, Text8}));
    for (const FieldName input : {Text1, Text2, Text3, Text4, Text5, Text6}) {
        // inputs_before is const, so it is read with at(); operator[] could insert and does not
        // work on a const map.
        EXPECT_EQ(fields.texts[input], inputs_before.at(input)) << ::testing::PrintToString(input);
    }
}

// Covers two faults that the minutes and degrees cannot show by themselves, because they depend on
// whether the seconds are blank. The seconds must therefore be read before either fault can be
// named.
TEST(ConvertCommand, ChecksOnTheSecondsAreMadeWhenTheSecondsAreRead) {
    FakeFieldSet fields = sample_position();
    // Text3 still holds the sample's 31.53636, which is left over beside a coordinate written
    // whole.
    fields.texts[Text1] = "41\u00B018\u203255\u2033N";
    // The minutes must be blank here. Left at 28, they would already clash with the whole
    // coordinate, and the seconds would no longer decide the outcome.
    fields.texts[Text2] = "";
    // E is a longitude's own letter, but Text6 still holds 20.72204, so the letter is not on the
    // last field that is not blank.
    fields.texts[Text5] = "52E";
    convert_command(fields);

    const std::vector<FieldName> read_order{Text2, Text1, Text3, Text5, Text4, Text6};
    EXPECT_EQ(fields.reads, read_order);
    // The message names the field that holds the misplaced form, not the seconds that brought it
    // to light. The same goes for the minutes of the longitude below.
    EXPECT_EQ(fields.texts[Text7], "invalid degrees");
    EXPECT_EQ(fields.texts[Text8], "invalid minutes");
}

// The minutes' minus is invalid because the degrees are 61, not zero. The longitude is converted
// after this failure and must carry over neither the message nor the sign.
TEST(ConvertCommand, FailedLatitudeLeavesLongitudeRight) {
    FakeFieldSet fields = sample_position();
    fields.texts[Text2] = "-28";
    convert_command(fields);
    EXPECT_EQ(fields.texts[Text7], "invalid minutes");
    EXPECT_EQ(fields.texts[Text8], sample_longitude);
}

// Running the command again on its own output must change nothing, so what a result field held
// before may not influence the conversion.
TEST(ConvertCommand, SecondRunGivesTheSameTexts) {
    FakeFieldSet fields = sample_position();
    // Text that is no number, placed where the result goes: it must be overwritten, not read or
    // reported.
    fields.texts[Text7] = "typed by the user";
    // One coordinate fails, so the repeat is checked for a message as well as for a number.
    fields.texts[Text4] = "x";
    convert_command(fields);
    const auto after_first = fields.texts;
    convert_command(fields);
    // Compares the inputs and results of both runs at once. The two checks after it are needed as
    // well, since two runs that both did nothing would also be equal.
    EXPECT_EQ(fields.texts, after_first);
    EXPECT_EQ(fields.texts[Text7], sample_latitude);
    EXPECT_EQ(fields.texts[Text8], "invalid degrees");
}

// What goes wrong with a field: a read that fails, a write that fails, or an exception. The
// exception serves for both directions, on a read for an input field and on a write for a result
// field.
enum class Fault { unreadable, unwritable, throws };

// One field at fault in an otherwise good sample position, with the text expected in each result
// field afterwards.
struct FieldFault {
    const char* name;
    FieldName field;
    Fault fault;
    // Expected content of Text7 after the run; the next member is that of Text8. For a result that
    // cannot be written, this is the text it held before.
    std::string latitude;
    std::string longitude;
};

class FailingFieldSet : public ::testing::TestWithParam<FieldFault> {};

// Breaks one field and checks both results, so a row shows what the fault does to its own
// coordinate and that the other one is still converted.
TEST_P(FailingFieldSet, RestOfTheRunGoesOn) {
    const FieldFault& row = GetParam();
    FakeFieldSet fields = sample_position();
    // The row's field goes into exactly one of the fake's sets; a new Fault needs its own case
    // here, or the run would have no fault at all.
    switch (row.fault) {
    case Fault::unreadable:
        fields.unreadable.insert(row.field);
        break;
    case Fault::unwritable:
        fields.unwritable.insert(row.field);
        break;
    case Fault::throws:
        fields.throwing.insert(row.field);
        break;
    }
    // An exception from a field must not come out of this call; gtest would report it as a failure
    // and the results would go unchecked.
    convert_command(fields);
    EXPECT_EQ(fields.texts[Text7], row.latitude);
    EXPECT_EQ(fields.texts[Text8], row.longitude);
}

// An input that fails or throws is reported with the same message as one whose text is wrong. A
// result that cannot be written keeps the "0" set by sample_position, so that "0" is no conversion
// result and has to follow the sample if it changes. The rows for Text7 show that the longitude is
// still written after the first write fails, and the row for Text8 that the latitude stays in
// place when the last one throws.
INSTANTIATE_TEST_SUITE_P(
    Convert, FailingFieldSet,
    ::testing::Values(
        FieldFault{"unreadable degrees", Text1, Fault::unreadable, "invalid degrees",
                   sample_longitude},
        FieldFault{"throwing minutes", Text2, Fault::throws, "invalid minutes", sample_longitude},
        FieldFault{"unreadable seconds", Text6, Fault::unreadable, sample_latitude,
                   "invalid seconds"},
        FieldFault{"throwing seconds", Text3, Fault::throws, "invalid seconds", sample_longitude},
        FieldFault{"unwritable latitude result", Text7, Fault::unwritable, "0", sample_longitude},
        FieldFault{"throwing latitude result", Text7, Fault::throws, "0", sample_longitude},
        FieldFault{"throwing longitude result", Text8, Fault::throws, sample_latitude, "0"}),
    row_name);

// Guards the running time on long texts, for garbage and for valid numbers, along with the
// messages they lead to.
TEST(ConvertCommand, MegabyteTextsAreNamedQuickly) {
    FakeFieldSet fields;
    // A valid number with 1 << 20 = 1048576 digits after the point; its value is about 0.78, so
    // neither overflow nor a bad character ends the reading early.
    const std::string huge_fraction = "0." + std::string(1 << 20, '7');
    const std::string huge_garbage(1 << 20, 'x');
    // The latitude is garbage throughout, so its minutes are named. The longitude has long but
    // valid degrees and minutes, so the fault named must be in its seconds. Text7 and Text8 are
    // given no starting text here.
    fields.texts = {{Text1, huge_garbage},  {Text2, huge_garbage},  {Text3, huge_garbage},
                    {Text4, huge_fraction}, {Text5, huge_fraction}, {Text6, huge_garbage}};
    // steady_clock does not jump when the system time is set, which could otherwise distort the
    // measured span.
    const auto start = std::chrono::steady_clock::now();
    convert_command(fields);
    // Taken before the checks, so that the span covers the command alone.
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(fields.texts[Text7], "invalid minutes");
    EXPECT_EQ(fields.texts[Text8], "invalid seconds");
    // Read once through, a megabyte takes a fraction of a second; read quadratically it would
    // take minutes. The bound leaves room for a sanitized build on a busy machine.
    EXPECT_LT(elapsed, std::chrono::seconds(10));
}

} // namespace
} // namespace tarnwick
