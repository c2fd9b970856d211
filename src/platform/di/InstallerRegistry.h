#pragma once
// Installers by name, so that scene files can list them in their context section:
//
//   PF_INSTALLER(GameInstaller, "GameInstaller");
//
//   context:
//     installers: [GameInstaller]
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/Installer.h"

namespace Di {

class InstallerRegistry {
public:
    using Factory = std::function<std::unique_ptr<Installer>()>;

    static InstallerRegistry& Global();

    template <class T>
    bool Register(const std::string& name) {
        return Add(name, [] { return std::unique_ptr<Installer>(std::make_unique<T>()); });
    }
    // False when the name is taken already (the first registration stays).
    bool Add(const std::string& name, Factory factory);
    // A new installer, or null for an unknown name.
    std::unique_ptr<Installer> Create(const std::string& name) const;
    bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace Di

#ifndef PF_DI_CONCAT
#define PF_DI_CONCAT_INNER(a, b) a##b
#define PF_DI_CONCAT(a, b) PF_DI_CONCAT_INNER(a, b)
#endif
#define PF_INSTALLER(Type, Name)                                                        \
    [[maybe_unused]] static const bool PF_DI_CONCAT(pfInstallerRegistered_, __LINE__) = \
        ::Di::InstallerRegistry::Global().Register<Type>(Name)
