/*
 * Exercises how item parameters travel between JSON and C++ objects. A cache resolves names and
 * run-time types to class entries, a converter reads and writes single parameters by their "type"
 * member, and a serializable config form, read with "$type" names, converts into runtime
 * ItemParameters. The tests share no state: each builds the cache, settings scope or adapter it
 * needs. BonusParameter exists here alone, to prove that a family can be extended with a class it
 * does not already list.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ParametersConverter.h"
#include "persistence/items/ParametersConverterCache.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/items/SerializableItemParameters.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/serialization/JsonContext.h"
#include "persistence/serialization/JsonSerializationException.h"

namespace Kestrum::Infrastructure::Items {
namespace {

using Serialization::Json;

class BonusParameter : public BaseItemParameter {
public:
    ItemParameterType Type() const override { return static_cast<ItemParameterType>(9); }
    int Value = 0;
};
// The nested braces make an object with one member, because the inner list is a pair that starts
// with a string.
void to_json(Json& json, const BonusParameter& p) { json = {{"value", p.Value}}; }
// Falls back to 0 only when the member is absent; a member of a wrong kind makes value() throw.
void from_json(const Json& json, BonusParameter& p) { p.Value = json.value("value", 0); }

TEST(ParametersConverterCache, RegistersKindNamesOrClassNamesAndSkipsConcreteRoots) {
    ParametersConverterCache cache;
    // The false flag declares the root concrete, so Initialize has to log an error and pass over
    // the whole family. That is why "Never" must not be found below.
    ParameterFamily concreteRoot{"ConcreteRoot", false, {ParameterClassInfo::For<BonusParameter>("Never", "Never")}};
    ParameterFamily family = ParametersConverterCache::ItemParameterFamily();
    // Without a kind name the entry is registered under its class name, which the Name() check at
    // the end confirms.
    family.classes.push_back(ParameterClassInfo::For<BonusParameter>("BonusParameter", std::nullopt));
    Engine::LogCapture capture;
    cache.Initialize({concreteRoot, family});
    EXPECT_TRUE(capture.Contains("ConcreteRoot is neither abstract class or interface", Engine::LogLevel::Error));
    EXPECT_FALSE(cache.FindByName("Never"));
    ASSERT_TRUE(cache.FindByName("Amount"));
    EXPECT_EQ(cache.FindByName("Amount")->type, std::type_index(typeid(AmountParameter)));
    ASSERT_TRUE(cache.FindByType(typeid(BonusParameter)));
    EXPECT_EQ(cache.FindByType(typeid(BonusParameter))->Name(), "BonusParameter");
}

TEST(ParametersConverter, WritesTheKindFirstAndEveryFieldEvenUnderOmittedNulls) {
    // Ignore asks for null members to be left out, yet the amount without a number must still come
    // out as "value":null. The scope lives to the end of the test, so the reads run under the same
    // settings.
    Serialization::JsonSerializerSettings omitNulls{Serialization::TypeNameHandling::Auto,
                                                    Serialization::NullValueHandling::Ignore};
    Serialization::JsonContext::Scope scope(omitNulls);
    auto amount = std::make_shared<AmountParameter>();  // no number
    EXPECT_EQ(ParametersConverter::Write(amount).dump(), R"({"type":"Amount","value":null})");
    auto progress = std::make_shared<ProgressParameter>();
    progress->Value = {1, 2};
    EXPECT_EQ(ParametersConverter::Write(progress).dump(),
              R"({"type":"Progress","value":[1,2],"completed":false,"rebuild":false,"time":0,"record_time":0})");
    auto back = ParametersConverter::Read(ParametersConverter::Write(progress));
    ASSERT_TRUE(back);
    // typeid on a reference to a polymorphic object gives the run-time type, so this fails if Read
    // built another class. The static cast below relies on that check.
    const BaseItemParameter& read = *back;
    ASSERT_EQ(typeid(read), typeid(ProgressParameter));
    EXPECT_EQ(std::static_pointer_cast<ProgressParameter>(back)->Value, progress->Value);

    // These texts are well-formed JSON, so the exception has to come from Read and not from the
    // parser. 4294967296 is 2^32, one more than 32 bits can hold, and 70000 is above the 16-bit
    // limit of 65535.
    for (const char* bad : {R"({"value":1})", R"({"type":"Shiny"})", R"([1])", R"({"type":5})",
                            R"({"type":"Progress","time":1.5})", R"({"type":"Progress","time":4294967296})",
                            R"({"type":"Progress","completed":1})", R"({"type":"Rarity","value":70000})"})
        EXPECT_THROW(ParametersConverter::Read(Json::parse(bad)), std::exception) << bad;
}

TEST(SerializableItemParameters, BuildFreshRuntimeParametersInOrder) {
    Serialization::JsonAdapter typeNames(Serialization::JsonAdapter::TypeNameSettings());
    auto config = typeNames.Deserialize<SerializableItemParameters>(
        R"({"Id":10001,"Parameters":[{"$type":"SerializableAmountParameter","Value":25},)"
        R"({"$type":"SerializableProgressParameter","Value":[3],"Completed":true}]})");
    ItemParameters item = config;
    EXPECT_EQ(item.Id, 10001);
    ASSERT_EQ(item.Parameters.size(), 2u);
    EXPECT_EQ(item.Get<AmountParameter>(ItemParameterType::Amount)->Count(), 25);
    EXPECT_TRUE(item.Get<ProgressParameter>(ItemParameterType::Progress)->Completed);
    ItemParameters again = config;
    EXPECT_NE(again.Parameters[0], item.Parameters[0]) << "each conversion builds new parameters";
    // Rebuild, Time and RecordTime were absent from the input and come out with their defaults, so
    // the second parameter's text is longer than what was read.
    EXPECT_EQ(
        typeNames.Serialize(config),
        R"({"Id":10001,"Parameters":[{"$type":"SerializableAmountParameter","Value":25},)"
        R"({"$type":"SerializableProgressParameter","Value":[3],"Completed":true,"Rebuild":false,"Time":0,"RecordTime":0}]})");
}

}  // namespace
}  // namespace Kestrum::Infrastructure::Items
