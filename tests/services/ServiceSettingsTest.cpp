// The shipped service settings: the stand-in advert's pace stays within a range a player can sit through.
#include "platform/core/LogCapture.h"
#include "platform/storage/Paths.h"
#include "platform/storage/TempFolder.h"
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(ServiceSettings, AnAdvertPaceOutsideAMinuteFallsBackToItsDefaultWithOneLineEach) {
    TempFolder data;
    const std::filesystem::path previous = Paths::dataPath();
    Paths::SetDataPath(data.path());
    data.Write("services.json", R"({"ads": {"appKey": "k", "initSeconds": 1e9, "advertSeconds": -2}})");
    LogCapture logs;
    const ServiceSettings settings = ServiceSettings::Load();
    Paths::SetDataPath(previous);
    EXPECT_EQ(settings.ads.appKey, "k");
    EXPECT_EQ(settings.ads.initSeconds, 0.5f);
    EXPECT_EQ(settings.ads.advertSeconds, 3.0f);
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "ads.initSeconds is 1e+09"));
}

}  // namespace
}  // namespace pelmora
