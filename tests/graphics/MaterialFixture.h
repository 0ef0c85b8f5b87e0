// A test whose materials come from a temporary project: settings in a private file, the
// project folder set, and an empty runtime package beside it.
#pragma once

#include "CodePage.h"
#include "ProjSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TestFolders.h"

class MaterialFixture : public ::testing::Test {
protected:
    // Creates the material folder that the test writes into.
    explicit MaterialFixture(std::string folderName) : folderName_(std::move(folderName)) {}
    void SetUp() override
    {
        SetCodePage(1252);
        CreateSettings(settings.Path() + "Ardentale.conf");
        ProjectFolder = project.Path();
        SettingsRegistry->WriteString(RegRuntimePackagePath, package.Path());
        project.MakeDir(folderName_);
    }
    void TearDown() override
    {
        FreeSettings();
        ResetCodePage();
    }
    // The path of a file in the material folder.
    std::string MaterialPath(const std::string& fileName) const
    {
        return project.Path() + folderName_ + "/" + fileName;
    }

    ardtest::TempFolder settings;
    ardtest::TempProject project;
    ardtest::TempRuntimePackage package;

private:
    std::string folderName_;
};
