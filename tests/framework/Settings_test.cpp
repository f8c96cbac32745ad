// The framework's standard settings: the print-preview page count read from section "Settings",
// entry "PreviewPages" under the organisation and application names, written back only when it
// is not zero.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QSettings>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/framework/App.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test runs in a process of its own, so the settings folder can be set before Qt
        // first looks for it.
        home = std::filesystem::path(KELUMI_BINARY_DIR) / "tests" /
               ("settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(home); }

    QSettings Stored() { return QSettings("Local AppWizard-Generated Applications", "Kelumi"); }

    std::filesystem::path home;
};

TEST_F(SettingsTest, PreviewPagesIsReadAndOnlyANonZeroCountIsWrittenBack)
{
    {
        CWinApp app("Kelumi");
        app.SetRegistryKey("Local AppWizard-Generated Applications");
        app.LoadStdProfileSettings(0);
        EXPECT_EQ(app.m_nNumPreviewPages, 0u);
        app.ExitInstance();
        EXPECT_FALSE(Stored().contains("Settings/PreviewPages")) << "nothing written for 0";
    }
    Stored().setValue("Settings/PreviewPages", 2);
    {
        CWinApp app("Kelumi");
        app.SetRegistryKey("Local AppWizard-Generated Applications");
        app.LoadStdProfileSettings(0);
        EXPECT_EQ(app.m_nNumPreviewPages, 2u);
        app.m_nNumPreviewPages = 1;
        app.ExitInstance();
    }
    EXPECT_EQ(Stored().value("Settings/PreviewPages").toInt(), 1);
}

}  // namespace
