#pragma once
// An item view of a bound list: the list binding hands it the entry it shows.
namespace Pebblefen::Ui {

template <class T>
class IBindable {
public:
    virtual ~IBindable() = default;
    virtual void Bind(const T& data) = 0;
};

}  // namespace Pebblefen::Ui
