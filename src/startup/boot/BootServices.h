#pragma once
// The services the boot steps take, declared for their headers (each step's Deps list says which
// it uses; its .cpp includes their headers).
namespace Async {
class Scheduler;
}  // namespace Async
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
class IRandomSource;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class BackendDependencies;
class Versioning;
class LoadTimeTracker;
class ICrashReporter;
class IExceptionHandler;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class IFileIO;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Framework::Ui {
class AddressableAssetLoader;
class BootHeap;
class BootLoadingPriority;
}  // namespace Pebblefen::Framework::Ui
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class LocalizedTextLoader;
}  // namespace Pebblefen::Core
namespace Pebblefen::Ui {
class CdnConfig;
}  // namespace Pebblefen::Ui
namespace Pebblefen::Accounts {
class IAuthenticationProvider;
}  // namespace Pebblefen::Accounts

namespace Pebblefen::Startup {

class IBootSettings;
using Engine::IRandomSource;
}  // namespace Pebblefen::Startup
namespace Pebblefen::Core {
class AppExitDiagnostics;
class AuthDiagnostics;
}  // namespace Pebblefen::Core

namespace Pebblefen::Startup {
class BootErrorReport;
class CdnHostChoice;
class ConnectivityCheck;
class PreloadReport;
}  // namespace Pebblefen::Startup
