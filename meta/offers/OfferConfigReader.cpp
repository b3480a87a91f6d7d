/*
 * Walks the authored JSON from groups to offers and down to items, price, conditions and cooldown,
 * building the models on the way. The helpers and the Read... methods report a bad field by
 * throwing through Fail, and Read catches this around each single offer, logs the text and goes on
 * with the next one. An offer therefore enters its group only when all of its parts could be read.
 * Optional fields may be missing or null in most places, but a value of the wrong kind is rejected
 * rather than replaced by a default.
 */
#include "meta/offers/OfferConfigReader.h"

#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "meta/offers/OwnCondition.h"
#include "meta/offers/TimeCondition.h"
#include "meta/purchases/AdvertisementPrice.h"
#include "meta/purchases/ItemPrice.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ProgressParameter.h"

namespace Kestrum::Meta::Offers {

using Infrastructure::Items::AmountParameter;
using Infrastructure::Items::ItemParameters;
using Infrastructure::Items::ItemParameterType;
using Infrastructure::Items::ProgressParameter;
using nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::invalid_argument(what); }

const json& Member(const json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end()) Fail(std::string("no \"") + name + "\"");
    return *found;
}

// A number written with a decimal point, such as 3.0, is a float to the JSON library and is
// rejected as well.
std::int64_t WholeNumber(const json& object, const char* name) {
    const json& value = Member(object, name);
    if (!value.is_number_integer()) Fail(std::string("\"") + name + "\" is not a whole number");
    return value.get<std::int64_t>();
}

// Missing and null both mean no limit on that side. A date that cannot be read has to fail
// instead: taken as none, a mistyped "End" would leave the offer on sale without an end.
std::optional<Infrastructure::Values::DateTime> OptionalDate(const json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) return std::nullopt;
    auto date = found->is_string() ? UtcClock::FromIsoText(found->get<std::string>()) : std::nullopt;
    if (!date) Fail(std::string("\"") + name + "\" is not a UTC date-time like 2026-12-01T00:00:00Z");
    return date;
}

// An item without an amount parameter counts as 0, which lets ReadPrice reject a cost that was
// authored without "Amount".
std::int32_t AmountOf(const ItemParameters& item) {
    auto amount = item.Get<AmountParameter>(ItemParameterType::Amount);
    return amount ? amount->Count() : 0;
}

}  // namespace

// The returned function shares ownership of the visuals, so it may outlive the caller's pointer.
// With null visuals it answers false for every id, and ReadItem then rejects every item.
OfferConfigReader::KnownItem OfferConfigReader::ItemsWithALook(
    std::shared_ptr<const Infrastructure::ItemConfigs::IItemVisualParameters> visuals) {
    return [visuals = std::move(visuals)](std::int32_t id) { return visuals && visuals->GetVisualParameters(id); };
}

std::vector<OfferGroupModel> OfferConfigReader::Read(const json& groups) const {
    std::vector<OfferGroupModel> models;
    if (!groups.is_array()) return models;
    // Declared outside the group loop, so ids and names are unique across the whole store.
    // OffersService relies on this: its constructor throws on a repeated id.
    std::set<std::string> ids, names;
    for (const json& group : groups) {
        OfferGroupModel model;
        if (!group.is_object()) {
            Engine::Log::Error("[OfferConfigReader] A group of the store is not an object; left out");
            continue;
        }
        if (auto view = group.find("View"); view != group.end() && view->is_string())
            model.View = view->get<std::string>();
        auto configs = group.find("Configs");
        if (configs != group.end() && configs->is_array()) {
            for (const json& config : *configs) {
                // Taken before the offer is read, so that the error line can name an offer whose
                // reading fails. The raw JSON is used because the id itself may be the faulty
                // field.
                const std::string label =
                    config.is_object() && config.contains("Id") ? config["Id"].dump() : std::string("?");
                try {
                    OfferModel offer = ReadOffer(config);
                    if (!ids.insert(offer.Id).second) Fail("its id is used by another offer");
                    // Offers without a name skip this check; otherwise the second unnamed offer
                    // would be rejected as a duplicate.
                    if (!offer.Name.empty() && !names.insert(offer.Name).second)
                        Fail("its name \"" + offer.Name + "\" is used by another offer");
                    model.Offers.push_back(std::move(offer));
                } catch (const std::exception& e) {
                    Engine::Log::Error("[OfferConfigReader] Offer {0} of group {1} is left out of the shop: {2}", label,
                                       model.View, e.what());
                }
            }
        }
        models.push_back(std::move(model));
    }
    return models;
}

OfferModel OfferConfigReader::ReadOffer(const json& config) const {
    if (!config.is_object()) Fail("it is not an object");
    OfferModel offer;
    const std::int64_t id = WholeNumber(config, "Id");
    // The largest id accepted is 4294967295. The number is then kept as decimal text, the form in
    // which offers are looked up and cooldowns are stored.
    if (id < 0 || id > 0xFFFFFFFFll) Fail("\"Id\" is not an unsigned 32-bit number");
    offer.Id = std::to_string(id);
    if (auto view = config.find("View"); view != config.end() && view->is_string())
        offer.View = view->get<std::string>();
    if (auto name = config.find("Name"); name != config.end() && !name->is_null()) {
        if (!name->is_string()) Fail("\"Name\" is not a text");
        offer.Name = name->get<std::string>();
    }
    const json& items = Member(config, "Items");
    if (!items.is_array() || items.empty()) Fail("\"Items\" gives nothing");
    for (const json& item : items) offer.Items.push_back(ReadItem(item));
    offer.Price = ReadPrice(Member(config, "Price"));
    if (auto conditions = config.find("Conditions"); conditions != config.end() && !conditions->is_null()) {
        if (!conditions->is_array()) Fail("\"Conditions\" is not an array");
        for (const json& condition : *conditions) offer.Conditions.push_back(ReadCondition(condition));
    }
    // No cooldown is expressed by leaving the field out or null. An authored 0 is an error, not a
    // way to switch the cooldown off.
    if (auto cooldown = config.find("Cooldown"); cooldown != config.end() && !cooldown->is_null()) {
        const std::int64_t seconds = WholeNumber(config, "Cooldown");
        if (seconds <= 0) Fail("\"Cooldown\" is not a positive number of seconds");
        offer.Cooldown = Infrastructure::Values::TimeSpan::FromSeconds(seconds);
    }
    return offer;
}

ItemParameters OfferConfigReader::ReadItem(const json& item) const {
    if (!item.is_object()) Fail("an item is not an object");
    const std::int64_t id = WholeNumber(item, "Id");
    // The range is checked before the cast, and || stops there. Without it 4294977297 would wrap
    // to 10001 and pass as that known item.
    if (id < INT32_MIN || id > INT32_MAX || !_isKnownItem(static_cast<std::int32_t>(id)))
        Fail("unknown item " + std::to_string(id));
    ItemParameters parameters;
    parameters.Id = static_cast<std::int32_t>(id);
    // The presence of "Amount" decides the kind of item: with it a counted one, without it one
    // that carries a ProgressParameter. Zero is accepted here, and only ReadPrice insists on more.
    if (item.contains("Amount")) {
        const std::int64_t amount = WholeNumber(item, "Amount");
        if (amount < 0) Fail("negative amount " + std::to_string(amount) + " of item " + std::to_string(id));
        if (amount > INT32_MAX) Fail("amount of item " + std::to_string(id) + " out of range");
        parameters.Parameters.push_back(std::make_shared<AmountParameter>(static_cast<std::int32_t>(amount)));
    } else {
        parameters.Parameters.push_back(std::make_shared<ProgressParameter>());
    }
    return parameters;
}

std::shared_ptr<const Purchases::Price> OfferConfigReader::ReadPrice(const json& price) const {
    if (!price.is_object()) Fail("\"Price\" is not an object");
    const json& type = Member(price, "Type");
    if (type == "Advertisement") {
        // A missing "ViewsPrice" means one video, while an authored 0 is rejected below.
        const std::int64_t views = price.contains("ViewsPrice") ? WholeNumber(price, "ViewsPrice") : 1;
        if (views <= 0 || views > INT32_MAX)
            Fail("a price of " + std::to_string(views) + " videos is a price of nothing");
        return std::make_shared<Purchases::AdvertisementPrice>(static_cast<std::int32_t>(views));
    }
    if (type == "Item") {
        // The cost goes through the same reading as a sold item, so a price in an unknown item
        // also drops the offer.
        ItemParameters cost = ReadItem(Member(price, "ItemCost"));
        if (AmountOf(cost) <= 0)
            Fail("a price of no amount of item " + std::to_string(cost.Id) + " is a price of nothing");
        return std::make_shared<Purchases::ItemPrice>(std::move(cost));
    }
    Fail("unknown price type " + type.dump());
}

// A condition checks nothing while it is being read; it only keeps what its later Check() needs.
// OwnCondition holds a reference to the items manager, which must therefore outlive the offers.
std::shared_ptr<const Condition> OfferConfigReader::ReadCondition(const json& condition) const {
    if (!condition.is_object()) Fail("a condition is not an object");
    const json& type = Member(condition, "Type");
    if (type == "Own") {
        const std::int64_t itemId = WholeNumber(condition, "ItemId");
        const json& shouldOwn = Member(condition, "ShouldOwn");
        if (!shouldOwn.is_boolean()) Fail("\"ShouldOwn\" is not true or false");
        return std::make_shared<OwnCondition>(_itemsManager, static_cast<std::int32_t>(itemId), shouldOwn.get<bool>());
    }
    if (type == "Time")
        return std::make_shared<TimeCondition>(OptionalDate(condition, "Start"), OptionalDate(condition, "End"));
    // Selling without a condition that was meant to hold back the offer is worse than not selling it.
    Fail("unknown condition type " + type.dump());
}

}  // namespace Kestrum::Meta::Offers
