#pragma once
// The framework core's installer, which the global container runs. It binds, each as a single
// instance of the container it runs in:
//   IAsyncProcessor -> AsyncProcessor          component on a new object "AsyncProcessor"
//   TimeProvider                               under its interfaces and itself
//   IApplicationLifecycle -> ApplicationLifecycle   component on a new object "Lifecycle"
//   PlayerSessionData                          under its interfaces and itself
//   ITestSettings -> TestSettings
//   NetworkStatus                              under its interfaces and itself
//   IFileIO -> FileIO                          writes in the encoding of the value bound for
//                                              FileIO as "writeJsonVersion", in the app's files folder
//   ICoreDebugSettings -> CoreDebugSettings
//   IExceptionHandler -> ExceptionHandler
//   ErrorEvents
//   AppTrackingTransparency
// and then lets only errors and exceptions through to the log's output.
#include <memory>

#include "platform/di/Installer.h"

namespace Pebblefen::Framework::Data {
class FileIO;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Core {

class CoreInstaller final : public Di::Installer {
public:
    static constexpr const char* kWriteJsonVersion = "writeJsonVersion";

    void InstallBindings(Di::Container& container) override;
    // The file layer, writing in the encoding bound as "writeJsonVersion" for it, in the app's
    // files folder (the app-wide installer binds it the same way).
    static std::shared_ptr<Framework::Data::FileIO> MakeFileIO(Di::Container& container);
};

}  // namespace Pebblefen::Core
