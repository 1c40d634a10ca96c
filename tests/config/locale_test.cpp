// Numbers in the configuration files must not depend on the process locale:
// under a locale whose decimal separator is a comma, "0.45" still reads as
// 0.45 and floats are still written with a point.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/default_documents.h"
#include "config/load_config.h"
#include "config/resource_values.h"
#include "config/value_parse.h"
#include "support/temp_folder.h"

namespace {

// Builds a German locale inside the test folder and switches to it; false when
// this system cannot make one.
bool UseCommaLocale() {
    const std::string dir = (std::filesystem::current_path() / "locales").string();
    std::filesystem::create_directories(dir);
    const std::string cmd = "localedef -c -i de_DE -f UTF-8 '" + dir + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == -1) return false;
    setenv("LOCPATH", dir.c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) return false;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%g", 0.5);
    return std::string(buf) == "0,5";
}

class CommaLocale : public testing::Test {
protected:
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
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
