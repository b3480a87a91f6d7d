/*
 * Checks that the JSON adapter writes and reads objects held through base-class pointers. Small
 * reward and prize classes are entered in the process-wide type registry, and a Chest holds them
 * by declared type, so its conversions go through the polymorphic read and write helpers. The same
 * data passes through two adapters, one with type names and one without, to show when "$type" is
 * written, when it is obeyed and which names are refused.
 */
#include <gtest/gtest.h>

#include "persistence/serialization/JsonAdapter.h"
#include "persistence/serialization/JsonFields.h"
#include "persistence/serialization/JsonPolymorphic.h"
#include "persistence/serialization/JsonSerializationException.h"
#include "persistence/serialization/JsonTypeRegistry.h"

namespace Kestrum::Infrastructure::Serialization {
namespace {

// The virtual destructor makes the type polymorphic, which typeid and dynamic_cast need to see the
// run-time class behind a Reward pointer.
struct Reward {
    virtual ~Reward() = default;
    int Amount = 0;
};

struct GemReward : Reward {
    int Bonus = 0;
};

// Registered like the others but not derived from Reward, so its name is known and still wrong for
// a Reward member.
struct Unrelated {
    virtual ~Unrelated() = default;
};

// Cannot be instantiated, so reading a member of this type depends on a "$type" that names a
// concrete class.
struct AbstractPrize {
    virtual ~AbstractPrize() = default;
    virtual int Value() const = 0;
};

struct CoinPrize : AbstractPrize {
    int Value() const override { return 1; }
};

void to_json(Json& json, const Reward& r) {
    json = Json::object();
    json["Amount"] = r.Amount;
}
void from_json(const Json& json, Reward& r) {
    JsonFields::RequireObject(json, "Reward");
    JsonFields::Get(json, "Amount", r.Amount);
}
void to_json(Json& json, const GemReward& r) {
    // The cast picks the Reward overload; without it the call would choose this same function and
    // recurse without end. It must run before Bonus is added, because it assigns a fresh object
    // and would wipe members already there.
    to_json(json, static_cast<const Reward&>(r));
    json["Bonus"] = r.Bonus;
}
void from_json(const Json& json, GemReward& r) {
    // The base overload goes first, so the check that the JSON is an object happens before Bonus
    // is looked up.
    from_json(json, static_cast<Reward&>(r));
    JsonFields::Get(json, "Bonus", r.Bonus);
}
void to_json(Json& json, const Unrelated&) { json = Json::object(); }
void from_json(const Json&, Unrelated&) {}
void to_json(Json& json, const CoinPrize&) { json = Json::object(); }
void from_json(const Json&, CoinPrize&) {}

struct Chest {
    std::shared_ptr<Reward> Main;
    std::shared_ptr<Reward> Extra;
    std::shared_ptr<Reward> Missing;
    std::shared_ptr<AbstractPrize> Prize;
};

void to_json(Json& json, const Chest& chest) {
    json = Json::object();
    // Put leaves the treatment of nulls to the adapter's settings: the same empty Missing pointer
    // disappears from the type-name text and appears as "Missing":null in the plain one.
    JsonFields::Put(json, "Main", JsonPolymorphic::Write(chest.Main));
    JsonFields::Put(json, "Extra", JsonPolymorphic::Write(chest.Extra));
    JsonFields::Put(json, "Missing", JsonPolymorphic::Write(chest.Missing));
    JsonFields::Put(json, "Prize", JsonPolymorphic::Write(chest.Prize));
}
void from_json(const Json& json, Chest& chest) {
    JsonFields::RequireObject(json, "Chest");
    // An absent member is replaced by a null Json, which Read turns into an empty pointer. Texts
    // that name only Main are therefore valid, and an absent Prize does not fail although its type
    // is abstract.
    chest.Main = JsonPolymorphic::Read<Reward>(json.value("Main", Json()));
    chest.Extra = JsonPolymorphic::Read<Reward>(json.value("Extra", Json()));
    chest.Missing = JsonPolymorphic::Read<Reward>(json.value("Missing", Json()));
    chest.Prize = JsonPolymorphic::Read<AbstractPrize>(json.value("Prize", Json()));
}

class JsonAdapterTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The registry is a singleton, so the entries
    // outlive the single tests. The second template argument ties a class to the base it may be
    // read as.
    static void SetUpTestSuite() {
        auto& registry = JsonTypeRegistry::Instance();
        registry.Register<Reward>("Test.Reward");
        registry.Register<GemReward, Reward>("Test.GemReward");
        registry.Register<Unrelated>("Test.Unrelated");
        registry.Register<CoinPrize, AbstractPrize>("Test.CoinPrize");
    }

    // Covers the four pointer cases: Main holds a derived class, Extra exactly the declared class,
    // Prize an implementation of an abstract class, and Missing stays null.
    static Chest SampleChest() {
        Chest chest;
        auto gem = std::make_shared<GemReward>();
        gem->Amount = 5;
        gem->Bonus = 2;
        chest.Main = gem;
        chest.Extra = std::make_shared<Reward>();
        chest.Extra->Amount = 1;
        chest.Prize = std::make_shared<CoinPrize>();
        return chest;
    }

    JsonAdapter _plain;
    JsonAdapter _typeNames{JsonAdapter::TypeNameSettings()};
};

TEST_F(JsonAdapterTest, TypeNamesAppearOnlyWhereTheRunTimeTypeDiffers) {
    const Chest chest = SampleChest();
    // Extra carries no "$type" because its run-time class equals the declared one, so reading it
    // back needs no hint.
    EXPECT_EQ(_typeNames.Serialize(chest),
              R"({"Main":{"$type":"Test.GemReward","Amount":5,"Bonus":2},"Extra":{"Amount":1},)"
              R"("Prize":{"$type":"Test.CoinPrize"}})");
    EXPECT_EQ(_plain.Serialize(chest),
              R"({"Main":{"Amount":5,"Bonus":2},"Extra":{"Amount":1},"Missing":null,"Prize":{}})");

    const auto text = _typeNames.Serialize(chest);
    auto back = _typeNames.Deserialize<Chest>(text);
    auto gem = std::dynamic_pointer_cast<GemReward>(back.Main);
    ASSERT_TRUE(gem) << "the type name is honoured";
    EXPECT_EQ(gem->Bonus, 2);
    ASSERT_TRUE(back.Extra);
    // Bound to a reference so that typeid reports the class of the object: an exact Reward, not
    // merely something derived from it.
    const Reward& extra = *back.Extra;
    EXPECT_EQ(typeid(extra), typeid(Reward));
    EXPECT_FALSE(back.Missing);
    EXPECT_TRUE(std::dynamic_pointer_cast<CoinPrize>(back.Prize));
}

// The text names GemReward, but the plain adapter builds a Reward, so Amount is read and Bonus has
// nowhere to go.
TEST_F(JsonAdapterTest, PlainAdapterIgnoresTypeNames) {
    const std::string text = R"({"Main":{"$type":"Test.GemReward","Amount":5,"Bonus":2}})";
    auto chest = _plain.Deserialize<Chest>(text);
    ASSERT_TRUE(chest.Main);
    const Reward& main = *chest.Main;
    EXPECT_EQ(typeid(main), typeid(Reward)) << "the declared type is read";
    EXPECT_EQ(chest.Main->Amount, 5);
}

TEST_F(JsonAdapterTest, TypeNamesOutsideTheRegistryOrTheDeclaredFamilyAreRefused) {
    const char* refused[] = {
        R"({"Main":{"$type":"Test.Nope"}})",       // not registered
        R"({"Main":{"$type":"Test.Unrelated"}})",  // registered, but not a Reward
        R"({"Main":{"$type":7}})",                 // not a name
        R"({"Prize":{}})",                         // abstract declared type, no name
        R"({"Main":{"Amount":"five"}})",           // a mismatched member
        R"({"Main":)",                             // malformed
    };
    for (const char* text : refused) {
        // The texts break at different stages, from parsing to choosing a class to filling a
        // member, so the check accepts anything derived from std::exception.
        EXPECT_THROW(_typeNames.Deserialize<Chest>(text), std::exception) << text;
    }
    EXPECT_THROW(_plain.Deserialize<Chest>(R"({"Prize":{"$type":"Test.CoinPrize"}})"), JsonSerializationException)
        << "without type names an abstract member cannot be read";
}

TEST_F(JsonAdapterTest, DeserializeByRunTimeType) {
    // The result's static type cannot depend on a type passed at run time, so the cast below has
    // to name the type that was passed, Reward. The derived class is then found by dynamic_cast.
    auto object = _typeNames.Deserialize(R"({"$type":"Test.GemReward","Amount":3,"Bonus":4})", typeid(Reward));
    auto* reward = static_cast<Reward*>(object.get());
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Amount, 3);
    EXPECT_TRUE(dynamic_cast<GemReward*>(reward));
    EXPECT_FALSE(_plain.Deserialize("null", typeid(Reward)));
    // This suite registers no entry for int, so the request fails although the text itself is
    // valid JSON.
    EXPECT_THROW(_plain.Deserialize("{}", typeid(int)), JsonSerializationException);
}

}  // namespace
}  // namespace Kestrum::Infrastructure::Serialization
