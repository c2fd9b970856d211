#pragma once
// The initialiser the declarative views' presenter holds; Init runs once when the presenter
// starts.
namespace Pebblefen::Framework::Ui {

class IViewPresenterInitializer {
public:
    virtual ~IViewPresenterInitializer() = default;
    virtual void Init() = 0;
};

}  // namespace Pebblefen::Framework::Ui
