// Numbers in the configuration files must not depend on the process locale:
// under a locale whose decimal separator is a comma, "0.45" still reads as
// 0.45 and floats are still written with a point.
#include <gtest/gtest.h>

#include <string>

#include "config/default_documents.h"
#include "config/load_config.h"
#include "config/resource_values.h"
#include "config/value_parse.h"
#include "support/comma_locale.h"
#include "support/temp_folder.h"

namespace {

using testsupport::UseCommaLocale;

class CommaLocale : public testing::Test {
protected:
    void TearDown() override { testsupport::LeaveCommaLocale(); }
};

TEST_F(CommaLocale, NumbersReadAndWriteTheSame) {
    if (!UseCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    testsupport::WriteFile("config.xml", config::DefaultConfigDocument());
    testing::internal::CaptureStdout();
    LoadConfig();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(BUTTONSOKANDCANCELINDENTY, 0.45f);
    EXPECT_EQ(C_FRAMES_EXTRA_BOUNDBOX, 1.3f);
    EXPECT_EQ(C_MAX_SAVES, 150);
    EXPECT_EQ(config::FormatFloat(0.45), "0.45");
    EXPECT_EQ(config::ParseFloat("0,45"), 0.0f);
    // The files written under this locale hold the same bytes.
    EXPECT_TRUE(testsupport::ReadFile("strings.xml") == config::DefaultStringsDocument());
    EXPECT_NE(config::DefaultConfigDocument().find("var=\"0.45\""), std::string::npos);
}

}  // namespace
