#pragma once
// The initialiser the declarative views' presenter holds; Init runs once when the presenter
// starts.
namespace Tesk::Core::Views {

class IViewPresenterInitializer {
public:
    virtual ~IViewPresenterInitializer() = default;
    virtual void Init() = 0;
};

}  // namespace Tesk::Core::Views
