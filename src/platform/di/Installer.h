#pragma once
// An installer fills a container with bindings. Installers are the composition root: services
// are constructed only by their container. An installer may install others at any point
// (Container.Install<CoreInstaller>()), which run into the same container right there.
namespace Di {

class Container;

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace Di
