#pragma once
// A rule an offer must meet to be shown and sold.
namespace Kestrum::Meta::Offers {

class Condition {
public:
    virtual ~Condition() = default;
    virtual bool Check() const = 0;
};

}  // namespace Kestrum::Meta::Offers
