#pragma once
// The services the boot steps take, declared for their headers (each step's Deps list says which
// it uses; its .cpp includes their headers).
namespace Async {
class Scheduler;
}
namespace Backend {
class IAuthentication;
class IBackendInfo;
}  // namespace Backend
namespace Engine {
class ContentSystem;
class DeviceInfo;
class Preferences;
class Runtime;
class WebRequests;
struct SceneOperation;
}  // namespace Engine
namespace Tesk::Core::Analytics {
class IAnalyticsProvider;
}
namespace Tesk::Core::Config {
class BackendDependencies;
}
namespace Tesk::Core::Save {
class IFileIO;
}
namespace Tesk::Core::System {
class AddressableAssetLoader;
class BootHeap;
class BootLoadingPriority;
class Versioning;
}  // namespace Tesk::Core::System
namespace Tesk::Core::Time {
class LoadTimeTracker;
}
namespace Tesk::Core::Util {
class ICrashReporter;
class IExceptionHandler;
}  // namespace Tesk::Core::Util
namespace Tesk::Core::Util::Locale {
class ILocalizedTextProvider;
class LocalizedTextLoader;
}  // namespace Tesk::Core::Util::Locale
namespace Engine {
class IRandomSource;
}
namespace Pebblefen {
class CdnConfig;
class IAuthenticationProvider;
class IBootSettings;
using Engine::IRandomSource;
}  // namespace Pebblefen
namespace Pebblefen::Scripts::System {
class AppExitDiagnostics;
class AuthDiagnostics;
}  // namespace Pebblefen::Scripts::System

namespace Pebblefen::Boot {
class BootErrorReport;
class CdnHostChoice;
class ConnectivityCheck;
class PreloadReport;
}  // namespace Pebblefen::Boot
