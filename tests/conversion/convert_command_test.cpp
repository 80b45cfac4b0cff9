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

using testing::FakeFieldSet;
using testing::row_name;

const std::string sample_latitude = "61.47542676666667";
const std::string sample_longitude = "23.87242278888889";

FakeFieldSet sample_position() {
    FakeFieldSet fields;
    fields.texts = {{"Text1", "61"}, {"Text2", "28"},       {"Text3", "31.53636"}, {"Text4", "23"},
                    {"Text5", "52"}, {"Text6", "20.72204"}, {"Text7", "0"},        {"Text8", "0"}};
    return fields;
}

struct Case {
    const char* name;
    std::string degrees;
    std::string minutes;
    std::string seconds;
    std::string result;
};

void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

std::string convert_latitude(const Case& row, std::string& other_result) {
    FakeFieldSet fields = sample_position();
    fields.texts["Text1"] = row.degrees;
    fields.texts["Text2"] = row.minutes;
    fields.texts["Text3"] = row.seconds;
    convert_command(fields);
    other_result = fields.texts["Text8"];
    return fields.texts["Text7"];
}

std::string convert_longitude(const Case& row, std::string& other_result) {
    FakeFieldSet fields = sample_position();
    fields.texts["Text4"] = row.degrees;
    fields.texts["Text5"] = row.minutes;
    fields.texts["Text6"] = row.seconds;
    convert_command(fields);
    other_result = fields.texts["Text7"];
    return fields.texts["Text8"];
}

// Rows without hemisphere letters hold for either coordinate.
class EitherCoordinate : public ::testing::TestWithParam<Case> {};

TEST_P(EitherCoordinate, Latitude) {
    std::string longitude;
    EXPECT_EQ(convert_latitude(GetParam(), longitude), GetParam().result);
    EXPECT_EQ(longitude, sample_longitude);
}

TEST_P(EitherCoordinate, Longitude) {
    std::string latitude;
    EXPECT_EQ(convert_longitude(GetParam(), latitude), GetParam().result);
    EXPECT_EQ(latitude, sample_latitude);
}

INSTANTIATE_TEST_SUITE_P(
    Convert, EitherCoordinate,
    ::testing::Values(
        // 61 + (28/60 + 31.53636/3600) would give 61.475426766666665.
        Case{"sample latitude, left to right association", "61", "28", "31.53636", sample_latitude},
        Case{"sample longitude", "23", "52", "20.72204", sample_longitude},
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
        Case{"unit marks", "61\u00B0", "28\u2032", "31.53636\u2033", sample_latitude},
        Case{"ASCII unit marks with spaces", " 61 \u00B0", "28 '", "31.53636 ''", sample_latitude},
        Case{"no-break spaces", "\u00A061\u202F", "\t28", "31.53636\u00A0", sample_latitude},
        Case{"underflowing seconds are no failure", "61", "28", "1e-400", "61.46666666666667"},
        Case{"degrees not a number", "abc", "28", "0", "invalid degrees"},
        Case{"minus on minutes after nonzero degrees", "61", "-28", "0", "invalid minutes"},
        Case{"minus on minutes after signed zero degrees", "-0", "-30", "0", "invalid minutes"},
        Case{"minus on seconds after nonzero minutes", "0", "30", "-5", "invalid seconds"},
        Case{"minus on seconds after negative minutes", "0", "-30", "-5", "invalid seconds"},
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

class LatitudeHemisphere : public ::testing::TestWithParam<Case> {};

TEST_P(LatitudeHemisphere, Converts) {
    std::string longitude;
    EXPECT_EQ(convert_latitude(GetParam(), longitude), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Convert, LatitudeHemisphere,
    ::testing::Values(Case{"south after", "61 S", "28", "31.53636", "-" + sample_latitude},
                      Case{"south before", "S61", "28", "31.53636", "-" + sample_latitude},
                      Case{"north", "n 61\u00B0", "28", "31.53636", sample_latitude},
                      Case{"letter then plus", "N+61", "28", "31.53636", sample_latitude},
                      Case{"south on zero degrees", "S0", "30", "0", "-0.5"},
                      Case{"letter forbids minus on minutes", "0 N", "-30", "0", "invalid minutes"},
                      Case{"longitude letter", "61 W", "0", "0", "invalid degrees"},
                      Case{"minus and letter", "-61 S", "0", "0", "invalid degrees"}),
    row_name);

class LongitudeHemisphere : public ::testing::TestWithParam<Case> {};

TEST_P(LongitudeHemisphere, Converts) {
    std::string latitude;
    EXPECT_EQ(convert_longitude(GetParam(), latitude), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Convert, LongitudeHemisphere,
    ::testing::Values(Case{"west after", "23 W", "52", "20.72204", "-" + sample_longitude},
                      Case{"west before, lower case", "w23", "52", "20.72204",
                           "-" + sample_longitude},
                      Case{"east letter is no exponent", "23E", "52", "20.72204", sample_longitude},
                      Case{"latitude letter", "23 S", "0", "0", "invalid degrees"}),
    row_name);

TEST(ConvertCommand, ReadsInputsInOrderAndWritesOnlyResults) {
    FakeFieldSet fields = sample_position();
    fields.texts["Text1"] = "not a number";
    fields.texts["Text6"] = "1.2.3";
    const auto inputs_before = fields.texts;
    convert_command(fields);

    const std::vector<std::string> read_order{"Text2", "Text1", "Text3", "Text5", "Text4", "Text6"};
    EXPECT_EQ(fields.reads, read_order);
    EXPECT_EQ(fields.writes, (std::vector<std::string>{"Text7", "Text8"}));
    for (const char* input : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) {
        EXPECT_EQ(fields.texts[input], inputs_before.at(input)) << input;
    }
}

TEST(ConvertCommand, FailedLatitudeLeavesLongitudeRight) {
    FakeFieldSet fields = sample_position();
    fields.texts["Text2"] = "-28";
    convert_command(fields);
    EXPECT_EQ(fields.texts["Text7"], "invalid minutes");
    EXPECT_EQ(fields.texts["Text8"], sample_longitude);
}

TEST(ConvertCommand, SecondRunGivesTheSameTexts) {
    FakeFieldSet fields = sample_position();
    fields.texts["Text7"] = "typed by the user";
    fields.texts["Text4"] = "x";
    convert_command(fields);
    const auto after_first = fields.texts;
    convert_command(fields);
    EXPECT_EQ(fields.texts, after_first);
    EXPECT_EQ(fields.texts["Text7"], sample_latitude);
    EXPECT_EQ(fields.texts["Text8"], "invalid degrees");
}

enum class Fault { unreadable, unwritable, throws };

struct FieldFault {
    const char* name;
    std::string field;
    Fault fault;
    std::string latitude;
    std::string longitude;
};

void PrintTo(const FieldFault& row, std::ostream* out) {
    *out << row.name;
}

class FailingFieldSet : public ::testing::TestWithParam<FieldFault> {};

TEST_P(FailingFieldSet, RestOfTheRunGoesOn) {
    const FieldFault& row = GetParam();
    FakeFieldSet fields = sample_position();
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
    convert_command(fields);
    EXPECT_EQ(fields.texts["Text7"], row.latitude);
    EXPECT_EQ(fields.texts["Text8"], row.longitude);
}

INSTANTIATE_TEST_SUITE_P(
    Convert, FailingFieldSet,
    ::testing::Values(
        FieldFault{"unreadable degrees", "Text1", Fault::unreadable, "invalid degrees",
                   sample_longitude},
        FieldFault{"throwing minutes", "Text2", Fault::throws, "invalid minutes", sample_longitude},
        FieldFault{"unreadable seconds", "Text6", Fault::unreadable, sample_latitude,
                   "invalid seconds"},
        FieldFault{"throwing seconds", "Text3", Fault::throws, "invalid seconds", sample_longitude},
        FieldFault{"unwritable latitude result", "Text7", Fault::unwritable, "0", sample_longitude},
        FieldFault{"throwing latitude result", "Text7", Fault::throws, "0", sample_longitude},
        FieldFault{"throwing longitude result", "Text8", Fault::throws, sample_latitude, "0"}),
    row_name);

TEST(ConvertCommand, MegabyteTextsAreNamedQuickly) {
    FakeFieldSet fields;
    const std::string huge_fraction = "0." + std::string(1 << 20, '7');
    const std::string huge_garbage(1 << 20, 'x');
    fields.texts = {{"Text1", huge_garbage},  {"Text2", huge_garbage},  {"Text3", huge_garbage},
                    {"Text4", huge_fraction}, {"Text5", huge_fraction}, {"Text6", huge_garbage}};
    const auto start = std::chrono::steady_clock::now();
    convert_command(fields);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(fields.texts["Text7"], "invalid minutes");
    EXPECT_EQ(fields.texts["Text8"], "invalid seconds");
    EXPECT_LT(elapsed, std::chrono::seconds(1));
}

} // namespace
} // namespace tarnwick
