// The target folder steps shared by the base folder and game disk dialogs: the drive, the
// question, the folder made with its parents, and the message each refusal shows.
#include "TargetFolder.h"

#include "DriveInfo.h"
#include "MessageBoxService.h"
#include "Paths.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "TestFolders.h"

namespace {

// The rows share one root and depend on their order: a/b/ is first declined and then agreed to.
// The other way round, the declined row would find the folder already there.
TEST(TargetFolder, ReadyDriveExistingOrAgreedFolder)
{
    ardtest::TempFolder root("target");
    // This folder exists but is listed below as a drive that is not ready, so the refusal comes
    // from the drive's state.
    ardtest::TempFolder unready("unready");
    root.Write("file", "x");
    // Puts the previous drives back on leaving the test, also when an ASSERT ends it early.
    struct TRestoreDrives {
        std::unique_ptr<TDriveInfo> Previous;
        ~TRestoreDrives() { SetDriveInfo(std::move(Previous)); }
    } restore{SetDriveInfo(std::make_unique<TFakeDriveInfo>(std::vector<TDriveEntry>{
        {"/", "", TDriveKind::Fixed, true}, {unready.Path(), "/dev/sdz1", TDriveKind::Removable, false}}))};
    struct TCase {
        std::string Path;
        std::vector<int> Answers;
        std::vector<std::pair<const char*, unsigned>> Boxes; // text and flags, in order
        // Expected both as the return value and as the folder's presence afterwards.
        bool Exists;
    };
    const TCase cases[] = {
        {root.Path(), {}, {}, true},
        {unready.Path() + "games/", {}, {{MsgDeviceNotReady, MB_ICONERROR}}, false},
        {root.Path() + "a/b/", {IDNO}, {{MsgCreateFolder, MB_YESNO | MB_ICONQUESTION}}, false},
        {root.Path() + "a/b/", {IDYES}, {{MsgCreateFolder, MB_YESNO | MB_ICONQUESTION}}, true},
        {root.Path() + "file/sub/",
         {IDYES},
         {{MsgCreateFolder, MB_YESNO | MB_ICONQUESTION}, {MsgFolderNotMade, MB_ICONERROR}},
         false},
    };
    QWidget owner;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        // A refusal must not remove a folder that stood before.
        const bool existed = DirectoryExists(c.Path);
        TScopedMessageBoxAnswerer boxes(c.Answers);
        EXPECT_EQ(PrepareTargetFolder(c.Path, &owner), c.Exists);
        EXPECT_EQ(DirectoryExists(c.Path), c.Exists || existed);
        ASSERT_EQ(boxes.Requests().size(), c.Boxes.size());
        for (size_t i = 0; i < c.Boxes.size(); ++i) {
            EXPECT_EQ(boxes.Requests()[i].text.toStdString(), c.Boxes[i].first);
            EXPECT_EQ(boxes.Requests()[i].flags, c.Boxes[i].second);
            EXPECT_EQ(boxes.Requests()[i].owner, &owner);
        }
    }
    EXPECT_FALSE(DirectoryExists(unready.Path() + "games/"))
        << "nothing is made on a drive that is not ready";
}

} // namespace
