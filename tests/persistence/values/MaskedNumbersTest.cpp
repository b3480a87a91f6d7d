/*
 * Tests the small value types kept in saved data, along with their JSON forms: numbers held masked
 * in memory, times stored as ticks, and a value with an enabled flag. Most checks are round trips,
 * comparing bits where ordinary equality would hide a difference. The tables for the number
 * converters separate three outcomes: a value, no value, and an exception.
 */
#include <climits>
#include <cstring>

#include <gtest/gtest.h>

#include "persistence/serialization/JsonSerializationException.h"
#include "persistence/values/EncryptedFloatConverter.h"
#include "persistence/values/EncryptedIntConverter.h"
#include "persistence/values/Optional.h"
#include "persistence/values/SerializableDateTime.h"
#include "persistence/values/SerializableTimeSpan.h"

namespace Kestrum::Infrastructure::Values {
namespace {

using Serialization::Json;

// Copies the object's raw bytes so that two objects can be compared by representation. memcpy
// requires T to be trivially copyable.
template <class T>
std::array<unsigned char, sizeof(T)> Bytes(const T& value) {
    std::array<unsigned char, sizeof(T)> bytes{};
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

TEST(EncryptedInt, GivesBackWhatWasPutInWithoutHoldingItInTheClear) {
    for (std::int32_t v : {0, 1, -1, 12345, INT_MIN, INT_MAX}) {
        EncryptedInt masked = v;
        EXPECT_EQ(static_cast<std::int32_t>(masked), v);
        EXPECT_EQ(masked.Value(), v);
        std::uint32_t words[2];
        // Reads eight bytes from the object, so EncryptedInt has to be at least that large.
        std::memcpy(words, &masked, sizeof words);
        EXPECT_NE(words[0], static_cast<std::uint32_t>(v)) << "the stored word is masked";
        EncryptedInt again = v;
        EXPECT_EQ(masked, again);
        // The two objects are equal yet differ in bytes, so equality has to work on the unmasked
        // values and not on the memory.
        EXPECT_NE(Bytes(masked), Bytes(again)) << "each object has its own mask";
    }
    EncryptedInt counter = 10;
    counter.SetValue(counter + 5);
    EXPECT_EQ(counter.Value(), 15);
}

TEST(EncryptedFloat, GivesBackTheExactBits) {
    for (float v : {0.0f, -0.0f, 1.5f, 0.1f, -3.25e-20f, 3.4e38f}) {
        // Compares bits because 0.0f == -0.0f holds, so a lost sign would go unnoticed. The NaN
        // below needs isnan, as it is not equal even to itself.
        EncryptedFloat masked = v;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(masked)), std::bit_cast<std::uint32_t>(v));
    }
    EncryptedFloat nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(nan.Value()));
}

TEST(EncryptedIntConverter, ReadsNumbersAndNumericStrings) {
    struct Case {
        const char* json;
        std::optional<std::int32_t> value;
    };
    // Fractions round to the nearest whole number and halves go to the even one: 2.5 gives 2, 3.5
    // gives 4, -2.5 gives -2. Strings must hold a whole number in range, otherwise there is no
    // value, as with "1.5" or "2147483648".
    const Case cases[] = {
        {"12", 12},
        {"\"12\"", 12},
        {"\" -7 \"", -7},
        {"\"+3\"", 3},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"1.4", 1},
        {"-0.6", -1},
        {"null", {}},
        {"{}", {}},
        {"[]", {}},
        {"true", {}},
        {"\"abc\"", {}},
        {"\"1.5\"", {}},
        {"\"2147483648\"", {}},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483648.5", INT_MIN},
    };
    for (const auto& c : cases) {
        auto read = EncryptedIntConverter::Read(Json::parse(c.json));
        EXPECT_EQ(read.has_value(), c.value.has_value()) << c.json;
        if (read && c.value) {
            EXPECT_EQ(read->Value(), *c.value) << c.json;
        }
    }
    // Numbers out of range throw, unlike strings. The range applies after rounding: 2147483647.5
    // goes to the even 2147483648 and is refused, while -2147483648.5 above goes to -2147483648
    // and still fits.
    for (const char* json : {"2147483648", "-2147483649", "1e10", "2147483647.5", "18446744073709551615"})
        EXPECT_THROW(EncryptedIntConverter::Read(Json::parse(json)), Serialization::JsonSerializationException) << json;
    EXPECT_EQ(EncryptedIntConverter::Write(EncryptedInt(-4)).dump(), "-4");
    EXPECT_EQ(EncryptedIntConverter::Write(std::nullopt).dump(), "null");
}

TEST(EncryptedFloatConverter, ReadsTheSameWhateverTheCulture) {
    struct Case {
        const char* json;
        std::optional<float> value;
    };
    // In strings the comma groups thousands and a trailing minus negates, so "1,234.5" is 1234.5
    // and "4-" is -4.
    const Case cases[] = {
        {"1.5", 1.5f},
        {"\"1.5\"", 1.5f},
        {"2", 2.0f},
        {"\"1,234.5\"", 1234.5f},
        {"\" -0.25 \"", -0.25f},
        {"\"4-\"", -4.0f},
        {"0.1", 0.1f},
        {"null", {}},
        {"{}", {}},
        {"false", {}},
    };
    for (const auto& c : cases) {
        auto read = EncryptedFloatConverter::Read(Json::parse(c.json));
        EXPECT_EQ(read.has_value(), c.value.has_value()) << c.json;
        if (read && c.value) {
            EXPECT_FLOAT_EQ(read->Value(), *c.value) << c.json;
        }
    }
    // Unreadable strings throw here, where the integer converter gives no value. 1e30 is refused
    // although a float could hold it, so the accepted range is narrower than the type's.
    for (const char* json : {"\"1,5e3\"", "\"abc\"", "1e30", "\"1.5.2\""})
        EXPECT_THROW(EncryptedFloatConverter::Read(Json::parse(json)), Serialization::JsonSerializationException)
            << json;
    // Widening 0.1f to double would print as 0.10000000149011612, so the text has to be made from
    // the float's own precision.
    EXPECT_EQ(EncryptedFloatConverter::Write(EncryptedFloat(0.1f)).dump(), "0.1");
    EXPECT_EQ(EncryptedFloatConverter::Write(EncryptedFloat(1.5f)).dump(), "1.5");
}

TEST(SerializableTime, KeepsTicksAndReturnsUtc) {
    // The ticks must come back unchanged although the kind turns from Local to Utc: the value is
    // relabelled, not shifted by a time zone.
    const DateTime local{638400000000000000, DateTimeKind::Local};
    SerializableDateTime stored = local;
    const DateTime back = stored;
    EXPECT_EQ(back.Ticks, local.Ticks);
    EXPECT_EQ(back.Kind, DateTimeKind::Utc);
    Json json = stored;
    EXPECT_EQ(json.dump(), R"({"_ticks":638400000000000000})");
    EXPECT_EQ(json.get<SerializableDateTime>(), stored);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).Ticks, DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1700000000000).ToUnixMilliseconds(), 1700000000000);

    SerializableTimeSpan span = TimeSpan::FromSeconds(90);
    EXPECT_EQ(static_cast<TimeSpan>(span).TotalSeconds(), 90.0);
    EXPECT_EQ(Json(span).get<SerializableTimeSpan>(), span);
}

TEST(Optional, DisabledRecordsGiveNothingWhateverTheyHold) {
    const Optional<int> disabled(false, 42);
    EXPECT_FALSE(OptionalHelper::ToNullable(disabled));
    EXPECT_EQ(OptionalHelper::ToNullable(Optional<int>(7)), 7);
    EXPECT_FALSE(Optional<int>().Enabled());
    auto shared = std::make_shared<std::string>("x");
    EXPECT_FALSE(OptionalHelper::ToNullableClass(Optional<std::shared_ptr<std::string>>(false, shared)));
    EXPECT_EQ(OptionalHelper::ToNullableClass(Optional<std::shared_ptr<std::string>>(shared)), shared);
    Json json = Optional<int>(false, 42);
    // Being disabled hides the value from ToNullable but does not erase it: 42 is written and read
    // back, so enabling the record again would not need it re-entered.
    EXPECT_EQ(json.dump(), R"({"_enabled":false,"_value":42})");
    auto back = json.get<Optional<int>>();
    EXPECT_FALSE(back.Enabled());
    EXPECT_EQ(back.Value(), 42);
}

}  // namespace
}  // namespace Kestrum::Infrastructure::Values
