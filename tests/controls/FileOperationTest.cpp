/*
 * Runs real copies between temporary folders and checks the return value, the files on disk and
 * the questions asked. Each operation is set up through Options, Sources and Destinations before
 * Copy, and can be run again. A TScopedMessageBoxAnswerer in scope supplies the answers and
 * records the requests, which proves both that a question came and that none did. Failure, a
 * user's cancel and a skipped file are kept apart through Copy, Aborted and ErrorText.
 */
#include <QProgressDialog>
#include <gtest/gtest.h>

#include "FileOperation.h"
#include "MessageBoxService.h"
#include "TestFolders.h"

#include <filesystem>

using ardtest::TempFolder;

TEST(FileOperation, TwoSourcesIntoOneFolder)
{
    TempFolder from("from"), to("to");
    TFileOperation op;
    // With foMultiDestFiles, source and destination are paired by position.
    op.Options = foMultiDestFiles | foNoConfirmation;
    op.Sources = {from.Write("Setup.exe", "program"), from.Write("Game.lzh", std::string(700000, 'x'))};
    // The first destination is a full file name, the second a folder, in which Game.lzh keeps its
    // own name.
    op.Destinations = {to.Path() + "Setup.exe", to.Path()};
    EXPECT_TRUE(op.Copy());
    EXPECT_EQ(to.Read("Setup.exe"), "program");
    EXPECT_EQ(to.Read("Game.lzh"), std::string(700000, 'x'));

    // One destination folder for all; a missing folder is created without a question.
    TFileOperation plain;
    plain.Options = foSilent | foNoConfirmMkdir;
    // The sources can be used again because a copy leaves them in place.
    plain.Sources = op.Sources;
    plain.Destinations = {to.Path() + "disk1/sub"};
    TScopedMessageBoxAnswerer boxes;
    EXPECT_TRUE(plain.Copy());
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_EQ(to.Read("disk1/sub/Setup.exe"), "program");
    EXPECT_TRUE(to.Exists("disk1/sub/Game.lzh"));
}

TEST(FileOperation, UnwritableTargetsFail)
{
    TempFolder from("from"), to("to");
    // A plain file in the middle of a path makes it impossible to create a folder below it,
    // whatever rights the test runs with.
    const std::string blocker = to.Write("plain-file", "x");
    const std::string source = from.Write("Volume.001", "data");
    struct Case {
        std::string Destination;
        unsigned Options;
    };
    const std::vector<Case> cases = {
        {blocker + "/inside", foNoConfirmMkdir},     // the folder cannot be created
        {"/proc/self/", foNoConfirmation},           // an existing folder that takes no files
        {"/proc/ardentale-none/", foNoConfirmation}, // nor new folders
    };
    for (const Case& c : cases) {
        TFileOperation op;
        op.Options = c.Options | foSilent | foNoErrorUI;
        op.Sources = {source};
        op.Destinations = {c.Destination};
        TScopedMessageBoxAnswerer boxes;
        EXPECT_FALSE(op.Copy()) << c.Destination;
        // A failure of the file system is not an abort: Aborted stays false while ErrorText holds
        // the reason, even with the error display switched off.
        EXPECT_FALSE(op.Aborted());
        EXPECT_FALSE(op.ErrorText().isEmpty());
        EXPECT_TRUE(boxes.Requests().empty());
    }
    // Without foNoErrorUI the failure is shown, and it is still a failure.
    TFileOperation shown;
    shown.Options = foSilent | foNoConfirmation;
    shown.Sources = {source};
    shown.Destinations = {"/proc/self/"};
    TScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(shown.Copy());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    // The flags also carry bits for other things such as the buttons, so just the icon bits are
    // compared.
    EXPECT_EQ(boxes.Requests()[0].flags & MB_ICONMASK, MB_ICONERROR);
    // A source that does not exist.
    TFileOperation missing;
    missing.Options = foSilent | foNoErrorUI;
    missing.Sources = {from.Path() + "nothing"};
    missing.Destinations = {to.Path()};
    EXPECT_FALSE(missing.Copy());
}

TEST(FileOperation, ExistingTargetsAndMissingFolders)
{
    TempFolder from("from"), to("to");
    const std::string source = from.Write("a.txt", "new");
    struct Case {
        unsigned Options;
        // The replies to the questions in order. Their number is also the number of questions
        // expected, so an empty list means that nothing may be asked.
        std::vector<int> Answers;
        bool Result;
        std::string Kept; // the target's text afterwards
        bool Renamed;     // a copy "a (2).txt" was made
    };
    const std::vector<Case> cases = {
        {0, {IDYES}, true, "new", false},
        {0, {IDNO}, true, "old", false}, // skipped by the user: not a failure
        {0, {IDCANCEL}, false, "old", false},
        {foNoConfirmation, {}, true, "new", false},
        {foRenameOnCollision, {}, true, "old", true},
    };
    for (const Case& c : cases) {
        to.Write("a.txt", "old");
        // Clears a copy left by an earlier case, which would make the Renamed check pass or fail
        // wrongly. remove doesn't throw when the file is missing.
        std::filesystem::remove(to.Path() + "a (2).txt");
        TFileOperation op;
        op.Options = c.Options | foSilent;
        op.Sources = {source};
        op.Destinations = {to.Path()};
        TScopedMessageBoxAnswerer boxes(c.Answers);
        EXPECT_EQ(op.Copy(), c.Result);
        EXPECT_EQ(boxes.Requests().size(), c.Answers.size());
        EXPECT_EQ(to.Read("a.txt"), c.Kept);
        EXPECT_EQ(to.Exists("a (2).txt"), c.Renamed);
    }
    // A missing folder: No to the question ends the copy as a failure.
    TFileOperation op;
    op.Options = foSilent;
    op.Sources = {source};
    op.Destinations = {to.Path() + "new/folder/"};
    {
        // The block ends this answerer before the next one is created, so each run gets its own
        // reply.
        TScopedMessageBoxAnswerer boxes({IDNO});
        EXPECT_FALSE(op.Copy());
        EXPECT_TRUE(op.Aborted());
        EXPECT_FALSE(to.Exists("new"));
    }
    TScopedMessageBoxAnswerer boxes({IDYES});
    // The same object runs again after an abort, so the earlier result must not carry over.
    EXPECT_TRUE(op.Copy());
    EXPECT_EQ(to.Read("new/folder/a.txt"), "new");
}

TEST(FileOperation, CancelInTheProgressWindow)
{
    TempFolder from("from"), to("to");
    TFileOperation op;
    op.Options = foNoConfirmation;
    // Large enough for the copy to report progress at least twice before it ends.
    op.Sources = {from.Write("big.bin", std::string(3 * 1024 * 1024, 'b'))};
    op.Destinations = {to.Path()};
    int steps = 0;
    op.OnProgress = [&](QObject*) {
        ASSERT_NE(op.ProgressDialog(), nullptr);
        // Cancelling at the second report stops the copy part-way. The count stays at 2, so no
        // further report may follow the cancel.
        if (++steps == 2)
            op.ProgressDialog()->cancel();
    };
    EXPECT_FALSE(op.Copy());
    EXPECT_TRUE(op.Aborted());
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(to.Exists("big.bin"));
    // The progress window exists only while the copy runs, so a handler must not keep the pointer.
    EXPECT_EQ(op.ProgressDialog(), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(to.Path())); // no temporary file is left
}

TEST(FileOperation, FoldersAndWildcards)
{
    TempFolder from("from"), to("to");
    from.Write("pack/Music/a.mid", "m");
    from.Write("pack/Picture/b.png", "p");
    from.Write("loose/x.ini", "1");
    from.Write("loose/y.ini", "2");
    from.Write("loose/z.txt", "3");
    // A folder whose name matches the wildcard below. foFilesOnly keeps it out of the wildcard's
    // matches, while "pack", named directly, is still copied with its subfolders.
    from.MakeDir("loose/w.ini");
    TFileOperation op;
    op.Options = foSilent | foNoConfirmation | foFilesOnly;
    op.Sources = {from.Path() + "pack", from.Path() + "loose/*.ini"};
    op.Destinations = {to.Path()};
    EXPECT_TRUE(op.Copy());
    EXPECT_EQ(to.Read("pack/Music/a.mid"), "m");
    EXPECT_EQ(to.Read("pack/Picture/b.png"), "p");
    EXPECT_EQ(to.Read("x.ini"), "1");
    EXPECT_EQ(to.Read("y.ini"), "2");
    EXPECT_FALSE(to.Exists("z.txt"));
    EXPECT_FALSE(to.Exists("w.ini")); // files only

    TFileOperation into;
    into.Options = foSilent | foNoErrorUI;
    into.Sources = {from.Path() + "pack"};
    // The destination lies inside the source, where a recursive copy would keep meeting its own
    // output. It has to be refused.
    into.Destinations = {from.Path() + "pack/inner"};
    EXPECT_FALSE(into.Copy());
    // An operation number that Execute doesn't accept throws instead of returning false, unlike a
    // copy that fails.
    EXPECT_THROW(into.Execute(3), std::invalid_argument);
}
