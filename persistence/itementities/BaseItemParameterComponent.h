#pragma once
// A component of an item entity: answers what views ask about one parameter of the item.

namespace Kestrum::Infrastructure::ItemEntities {

class BaseItemParameterComponent {
public:
    virtual ~BaseItemParameterComponent() = default;
};

/// A component holding one piece of data (a parameter, an id, a configuration record).
template <class TData>
class ItemParameterComponent : public BaseItemParameterComponent {
public:
    explicit ItemParameterComponent(TData data) : Data(std::move(data)) {}
    TData Data;
};

}  // namespace Kestrum::Infrastructure::ItemEntities
