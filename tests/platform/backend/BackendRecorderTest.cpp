#include "platform/backend/BackendRecorder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/engine/AppFiles.h"

namespace {
using Backend::BackendRecorder;
using Backend::FunctionsErrorCode;

class BackendRecorderTest : public ::testing::Test {
protected:
    BackendTest::TempFolder folder{"recorder"};
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());
    std::shared_ptr<Backend::CallableRegistry> callables = std::make_shared<Backend::CallableRegistry>();
    std::unique_ptr<BackendRecorder> recorder =
        std::make_unique<BackendRecorder>(files, Di::Optional<Backend::ICallableRegistry>(callables));

    nlohmann::json CallBatchFunction(const nlohmann::json& payload) {
        const auto* handler = callables->Find(BackendRecorder::kBatchFunction);
        if (!handler) throw std::logic_error("sendAnalyticsEventBatch is not served");
        return (*handler)("uid-1", payload);
    }
    static FunctionsErrorCode CodeOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const Backend::FunctionsException& e) {
            return e.Code();
        }
        return FunctionsErrorCode::None;
    }
};

TEST_F(BackendRecorderTest, ServesTheBatchUploadAndKeepsEachBatchAsALine) {
    EXPECT_TRUE(CallBatchFunction(R"([{"event_name":"SessionStart"},{"event_name":"ErrorLog"}])").is_null());
    auto batches = recorder->ReadLines(BackendRecorder::kBatchFile);
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].At("batch").Items().size(), 2u);
    EXPECT_EQ(batches[0].At("batch").Items()[1].GetString("event_name"), "ErrorLog");
}

TEST_F(BackendRecorderTest, RefusesDataThatIsNotTheTextOfAnArray) {
    EXPECT_EQ(CodeOf([&] { CallBatchFunction(nlohmann::json{{"Events", 1}}); }), FunctionsErrorCode::InvalidArgument);
    EXPECT_EQ(CodeOf([&] { CallBatchFunction("{\"event_name\":\"x\"}"); }), FunctionsErrorCode::InvalidArgument);
    EXPECT_EQ(CodeOf([&] { CallBatchFunction("[ broken"); }), FunctionsErrorCode::InvalidArgument);
    EXPECT_TRUE(recorder->ReadLines(BackendRecorder::kBatchFile).empty());
}

TEST_F(BackendRecorderTest, TheFunctionIsServedOnlyWhileTheRecorderLives) {
    recorder.reset();
    EXPECT_EQ(callables->Find(BackendRecorder::kBatchFunction), nullptr);
}

TEST_F(BackendRecorderTest, AnInstallationIdThatIsDamagedIsMadeAgain) {
    const std::string first = recorder->AppInstanceId();
    std::ofstream(files->Resolve(BackendRecorder::kInstanceIdFile)) << "not an id\n";
    BackendRecorder nextRun(files);
    const std::string second = nextRun.AppInstanceId();
    EXPECT_EQ(second.size(), 32u);
    EXPECT_NE(second, first);
    EXPECT_EQ(BackendRecorder(files).AppInstanceId(), second);
}

}  // namespace
