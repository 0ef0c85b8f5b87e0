// Projects: the project manager's create, open, close and reopen rules on real folders, and the
// new, open, rename and base folder dialogs driven through the modal and message-box seams.
#include "ProjDialogs.h"
#include "ProjManager.h"

#include "CodePage.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "DriveInfo.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "ProfileFile.h"
#include "ProjSettings.h"
#include "Utilities.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestFolders.h"

namespace {

// Answerers receive the running dialog as a plain QDialog. The cast goes through a pointer so that
// a dialog of another type gives null and a readable exception; the reference returned is the
// caller's own form, not a copy.
template <class T> T& As(QDialog& Form)
{
    auto* f = dynamic_cast<T*>(&Form);
    if (!f)
        throw std::runtime_error("unexpected form");
    return *f;
}

// QDir::currentPath gives no slash at the end of an ordinary folder, while TempFolder paths carry
// one, so the slash is added to let the result be compared directly with strings such as
// base.Path() + "P/".
std::string CurrentFolder()
{
    return AddTrailingSlash(QDir::currentPath().toStdString());
}

// Opening and closing projects changes state of the whole process: the current folder,
// ProjectFolder and the stored settings. The fixture therefore gives each test a private settings
// file, ini file and base folder, and puts the process back afterwards.
class Projects : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before anything else, since the project manager moves the current folder as it
        // opens and closes projects.
        savedFolder = QDir::currentPath();
        SetCodePage(1252);
        CreateSettings(settings.Path() + "Ardentale.conf");
        SetEditorIniName(settings.Path() + "ardentale.ini");
        SetProjectBasePath(base.Path());
        // ProjectFolder is a global that outlives the fixture, so a value left over from elsewhere
        // would upset the tests that expect it empty.
        ProjectFolder.clear();
    }
    // Runs before the TempFolder members are destroyed, so the process has already left those
    // folders by the time their destructors run. It also runs after an ASSERT has ended a test
    // body early, which is why the resets are here and not at the end of the tests.
    void TearDown() override
    {
        QDir::setCurrent(savedFolder);
        ProjectFolder.clear();
        // The removable media test installs its own drive table; resetting it here keeps the fake
        // away from later tests.
        SetDriveInfo(nullptr);
        FreeSettings();
        SetEditorIniName("");
        ResetCodePage();
    }
    // The player file is what makes a folder count as a project in the open dialog. A null Title
    // stores none, and the dialog then lists the project as "Untitled". Name may hold a slash, as
    // in "sub/P", and Player may vary the case of the file name.
    void MakeProject(const std::string& Name, const char* Title = nullptr, const char* Player = "HOLMIR.exe")
    {
        base.Write(Name + "/" + Player, "player");
        if (Title)
            SetGameTitle(base.Path() + Name + "/", Title);
    }
    // A manager whose handlers record their calls; Open answers with OpenOk.
    std::unique_ptr<TProjectManager> Manager()
    {
        auto m = std::make_unique<TProjectManager>(&owner);
        // The handlers capture the fixture and look at Create and Open when called, so a test can
        // swap the behaviour between two calls on the same manager. Without a Create function Ok
        // stays as the manager passed it, which counts as success.
        m->OnCreate = [this](TProjectManager*, const std::string& Title, bool& Ok) {
            createdTitle = Title;
            if (Create)
                Create(Ok);
        };
        m->OnOpen = [this](TProjectManager*, bool& Ok) {
            // Counted before Open runs, so an open that is refused or throws is counted too.
            ++opens;
            if (Open)
                Open(Ok);
            else
                Ok = true;
        };
        // Counts the closes that reach the handler; a Close with no project open must not get
        // here.
        m->OnClose = [this](TProjectManager*) { ++closes; };
        return m;
    }

    QString savedFolder;
    ardtest::TempFolder settings;
    ardtest::TempFolder base{"base"};
    // Parent for the managers and dialogs. It is a fixture member, so it outlives the ones created
    // inside a test body.
    QWidget owner;
    // Run by OnCreate when set; it may clear Ok or throw to make the filling fail.
    std::function<void(bool&)> Create;
    // Run by OnOpen when set. When empty, the open succeeds, the opposite default to a function
    // that leaves Ok alone.
    std::function<void(bool&)> Open;
    std::string createdTitle;
    int opens = 0;
    int closes = 0;
};

TEST_F(Projects, FolderNamesThatCanNeverBeProjects)
{
    // The refused names cover the empty name, a leading dot, blanks alone, separators, wildcard
    // and quoting characters, and control characters including 0x7f.
    for (const char* bad : {"", ".", "..", ".hidden", "   ", "a/b", "a\\b", "a:b", "a?b", "a*b", "a<b", "a>b",
                            "a|b", "say \"hi\"", "tab\there", "line\nbreak", "del\x7f"})
        EXPECT_FALSE(IsValidProjectFolderName(bad)) << bad;
    // These mark the other side of the same limits: a leading blank is fine when something follows
    // it, dots are fine after the first character, and bytes above 0x7f pass.
    for (const char* good : {"Project1", "My game", " lead", "a.b", "x..y", "\xe5\xa4\xa7"})
        EXPECT_TRUE(IsValidProjectFolderName(good)) << good;
}

TEST_F(Projects, TheBaseFolderIsJoinedWithExactlyOneSlash)
{
    // base.Path() ends in a slash, which is cut here so that the loop can store the same folder
    // with none, one and two slashes. All three must give the same project path.
    const std::string plain = base.Path().substr(0, base.Path().size() - 1);
    for (const std::string& stored : {plain, plain + "/", plain + "//"}) {
        SetProjectBasePath(stored);
        EXPECT_EQ(ProjectFolderPath("P"), plain + "/P/") << stored;
    }
    SetProjectBasePath("games");
    EXPECT_EQ(ProjectBaseFolder(), GetApplicationDir() + "games/")
        << "a relative value counts from the program";
}

TEST_F(Projects, NewDialogProposesTheFirstFreeNumber)
{
    struct Case {
        std::vector<std::string> folders, files;
        const char* expected;
    };
    // The number is the lowest one free, not one past the highest: with Project2 alone the answer
    // is Project1. A plain file counts as taken as well, because no folder could be made under its
    // name.
    const Case cases[] = {
        {{"Project1", "Project2"}, {}, "Project3"},
        {{"Project2"}, {}, "Project1"},
        {{}, {"Project1"}, "Project2"},
        {{}, {}, "Project1"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so names from one case don't occupy numbers in the next.
        ardtest::TempFolder folder("projects");
        for (const std::string& f : c.folders)
            folder.MakeDir(f);
        for (const std::string& f : c.files)
            folder.Write(f, "x");
        EXPECT_EQ(FirstFreeProjectName(folder.Path()), c.expected);
    }

    // Takes the first number in the real base folder, so the dialog has to propose Project2.
    base.MakeDir("Project1");
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& f = As<TFormProjectNew>(Form);
        EXPECT_EQ(f.EditFolderName->text(), "Project2");
        EXPECT_EQ(f.EditGameTitle->text(), "Untitled");
        EXPECT_EQ(f.DashBoxBasePath->Text().toStdString(), base.Path());
        // The limit is in bytes, not characters, so a name with multibyte characters reaches it
        // sooner.
        EXPECT_EQ(EditMaxBytes(f.EditFolderName), 40);
        EXPECT_EQ(EditMaxBytes(f.EditGameTitle), 40);
    }});
    TFormProjectNew form(&owner);
    // The answerer looks at the form and clicks no button, so the dialog ends as Rejected.
    EXPECT_EQ(ExecModal(form), QDialog::Rejected);
}

TEST_F(Projects, NewDialogRefusesBadNamesAndMakesTheFolder)
{
    base.MakeDir("Existing");
    const QString invalid = MsgInvalidFolderCharacter, notMade = MsgProjectFolderNotMade;
    // Two messages are told apart. A name of blanks is an invalid name, but an empty one gets the
    // "not made" message, the same as a folder that already exists.
    const std::pair<const char*, QString> refused[] = {
        {"a/b", invalid}, {"say \"hi\"", invalid}, {".", invalid},
        {"..", invalid},  {".hidden", invalid},    {"tab\tx", invalid},
        {"   ", invalid}, {"", notMade},           {"Existing", notMade},
    };
    TScopedMessageBoxAnswerer boxes;
    bool ok = false;
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormProjectNew>(Form);
            // Number of boxes expected so far. Comparing it after each click shows that a refusal
            // raises exactly one box, and that back() is the box for this name and not an earlier
            // one.
            size_t shown = 0;
            for (const auto& [name, message] : refused) {
                f.EditFolderName->setText(QString::fromStdString(name));
                f.ButtonOk->click();
                ASSERT_EQ(boxes.Requests().size(), ++shown) << name;
                EXPECT_EQ(boxes.Requests().back().text, message) << name;
                EXPECT_EQ(boxes.Requests().back().flags & MB_ICONMASK, MB_ICONERROR);
                // A refusal leaves the dialog open, which is what lets a single run go through the
                // whole table and still end with a good name.
                EXPECT_TRUE(f.isVisible()) << name;
            }
            f.EditFolderName->setText("Fresh");
            // Typed as Unicode and expected back as one byte: under code page 1252 the accented
            // letter becomes 0xE9 in GameTitle.
            f.EditGameTitle->setText("Caf\u00e9 Quest");
            f.ButtonOk->click();
        }});
        TFormProjectNew form(&owner);
        ok = ExecModal(form) == QDialog::Accepted;
        // FolderName and GameTitle are read after the dialog has ended; the caller gets its result
        // from these fields, not from the edits.
        EXPECT_EQ(form.FolderName, "Fresh");
        EXPECT_EQ(form.GameTitle, "Caf\xe9 Quest") << "the title in the code page";
    }
    EXPECT_TRUE(ok);
    EXPECT_TRUE(DirectoryExists(base.Path() + "Fresh"));
    EXPECT_FALSE(DirectoryExists(base.Path() + ".hidden"));
}

TEST_F(Projects, CreateFillsAndOpensTheProject)
{
    auto manager = Manager();
    // CreateProject works on a folder that is already there; in the program the new dialog makes
    // it on OK.
    base.MakeDir("Quest");
    // Writes the value ProjectFolder has during the call into a file, so the check below sees what
    // the handler saw and not what was set later.
    Create = [this](bool&) { base.Write("Quest/made.txt", ProjectFolder); };
    manager->CreateProject("Quest", "The Quest");
    EXPECT_EQ(createdTitle, "The Quest");
    EXPECT_EQ(base.Read("Quest/made.txt"), base.Path() + "Quest/") << "ProjectFolder is set while filling";
    EXPECT_TRUE(manager->IsOpen);
    EXPECT_EQ(manager->FolderName, "Quest");
    EXPECT_EQ(ProjectFolder, base.Path() + "Quest/");
    EXPECT_EQ(CurrentFolder(), base.Path() + "Quest/");
    // The name is stored as soon as the project opens, without waiting for a close or an exit; the
    // reopen at the next start relies on it.
    EXPECT_EQ(GetOpenedProjectFolder(), "Quest");

    // A second create is ignored without an exception: "Other" is neither filled nor opened, and
    // Quest stays the open project.
    manager->CreateProject("Other", "x");
    EXPECT_EQ(manager->FolderName, "Quest") << "nothing while a project is open";
}

TEST_F(Projects, AFailedCreateRemovesTheNewFolderAndNothingElse)
{
    struct Case {
        const char* what;
        std::function<void(bool&)> create, open;
    };
    // The three points of failure are a handler that clears Ok, a handler that throws, and a
    // successful fill followed by an open that throws. The caller sees the same exception text for
    // all of them, so "disk full" and "broken" don't reach it.
    const Case cases[] = {
        {"filling fails", [](bool& Ok) { Ok = false; }, nullptr},
        {"filling raises", [](bool&) { throw std::runtime_error("disk full"); }, nullptr},
        {"opening raises", nullptr, [](bool&) { throw std::runtime_error("broken"); }},
    };
    ardtest::TempFolder elsewhere("elsewhere");
    for (const Case& c : cases) {
        base.Write("Keep/keep.txt", "k");
        // A file already in the new folder makes sure the clean-up removes a folder with contents,
        // not just an empty one.
        base.Write("New/partial.txt", "p");
        elsewhere.Write("New/mine.txt", "m");
        // The current folder now holds a folder of the same name. A delete by bare name would hit
        // elsewhere/New, so this catches any removal that is not built on the base folder.
        QDir::setCurrent(QString::fromStdString(elsewhere.Path()));
        Create = c.create;
        Open = c.open;
        // A new manager for each case, so no state from the previous failure carries over.
        auto manager = Manager();
        try {
            manager->CreateProject("New", "t");
            ADD_FAILURE() << c.what;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Project Making Failure") << c.what;
        }
        EXPECT_FALSE(DirectoryExists(base.Path() + "New")) << c.what;
        EXPECT_TRUE(base.Exists("Keep/keep.txt")) << c.what;
        EXPECT_TRUE(elsewhere.Exists("New/mine.txt")) << c.what << ": never relative to the current folder";
        // The run began in the elsewhere folder, so ending in the base folder shows that the
        // failed create moved there and did not just restore the old current folder.
        EXPECT_EQ(CurrentFolder(), base.Path()) << c.what;
        EXPECT_FALSE(manager->IsOpen);
        EXPECT_EQ(manager->FolderName, "");
        EXPECT_EQ(ProjectFolder, "");
    }

    // A name that is no project folder (the base folder itself, a parent) removes nothing.
    Create = [](bool& Ok) { Ok = false; };
    Open = nullptr;
    // Joined to the base folder, these names lead to the base itself or its parent, where a
    // recursive delete would take Keep and more with it. The create has to fail with the same
    // exception type but leave the disk alone.
    for (const char* name : {"", ".", ".."}) {
        auto manager = Manager();
        EXPECT_THROW(manager->CreateProject(name, "t"), std::runtime_error);
        EXPECT_TRUE(base.Exists("Keep/keep.txt")) << "'" << name << "'";
    }
}

TEST_F(Projects, OpenCloseAndReopenAtTheNextStart)
{
    MakeProject("P");
    auto manager = Manager();
    // Neither a missing folder nor an empty name gets as far as the open handler, and neither
    // throws.
    manager->OpenProject("Missing");
    manager->OpenProject("");
    EXPECT_EQ(opens, 0);
    EXPECT_FALSE(manager->IsOpen);

    // A handler that says no makes OpenProject return quietly, while one that throws has its
    // exception passed on with the manager still closed. In both cases the current folder goes
    // back to the base folder, not into P.
    Open = [](bool& Ok) { Ok = false; };
    manager->OpenProject("P");
    EXPECT_FALSE(manager->IsOpen);
    EXPECT_EQ(CurrentFolder(), base.Path());

    Open = [](bool&) { throw std::runtime_error("Map tree data break. This project can't be read"); };
    EXPECT_THROW(manager->OpenProject("P"), std::runtime_error);
    EXPECT_FALSE(manager->IsOpen);
    EXPECT_EQ(CurrentFolder(), base.Path());

    Open = nullptr;
    manager->OpenProject("P");
    ASSERT_TRUE(manager->IsOpen);
    EXPECT_EQ(CurrentFolder(), base.Path() + "P/");

    // Exiting leaves the project open, so the next start opens it again.
    manager.reset();
    // The earlier attempts were counted too, so the counter restarts to isolate the reopen.
    opens = 0;
    auto next = Manager();
    next->OpenLastProject();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(next->IsOpen);

    next->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(next->IsOpen);
    EXPECT_EQ(ProjectFolder, "");
    EXPECT_EQ(CurrentFolder(), base.Path());
    // An explicit Close empties the stored name, unlike destroying the manager with a project
    // open. This difference decides whether the next start reopens anything.
    EXPECT_EQ(GetOpenedProjectFolder(), "");
    next->Close();
    EXPECT_EQ(closes, 1) << "closing twice closes once";

    // After a close the next start opens nothing.
    opens = 0;
    Manager()->OpenLastProject();
    EXPECT_EQ(opens, 0);
}

TEST_F(Projects, OnlyAPlainFolderNameIsReopened)
{
    MakeProject("sub/P");
    MakeProject(".P");
    ardtest::TempFolder outside("outside");
    outside.Write("P/HOLMIR.exe", "x");
    // Builds a path that climbs out of the base folder. With a scratch root of /r and the other
    // folder at /r/o/, the part after "/r/" is "o/", which gives "../o/P".
    const std::string up = "../" + outside.Path().substr(ardtest::ScratchRoot().size() + 1) + "P";
    // Each of these values leads to a folder that holds a player file, so the refusal must come
    // from the form of the stored name and not from a missing project.
    for (const std::string& stored : {std::string("sub/P"), std::string(".P"), up, outside.Path() + "P"}) {
        SetOpenedProjectFolder(stored);
        Manager()->OpenLastProject();
        EXPECT_EQ(opens, 0) << stored;
    }
    // Absent, the key gives the program's folder: no folder name either.
    TProfileFile(EditorIniName()).DeleteKey(EditorIniSection, IniOpenedProjectFolder);
    Manager()->OpenLastProject();
    EXPECT_EQ(opens, 0);
}

TEST_F(Projects, OpenDialogListsProjectsAndOpensTheChosenOne)
{
    MakeProject("Beta", "Second");
    MakeProject("alpha");
    // The player file is found whatever the case of its name, so Gamma belongs in the list.
    MakeProject("Gamma", "Third", "holmir.EXE");
    // Has both a player and a title, yet stays out of the list for its leading dot; NoPlayer stays
    // out for having no player file.
    MakeProject(".Hidden", "hidden");
    base.MakeDir("NoPlayer");
    auto manager = Manager();
    {
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormProjectOpen>(Form);
            ASSERT_EQ(f.ListView1->topLevelItemCount(), 3);
            // Sorted without regard to case: plain byte order would put "alpha" after "Gamma".
            const char* rows[3][2] = {{"alpha", "Untitled"}, {"Beta", "Second"}, {"Gamma", "Third"}};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(f.ListView1->topLevelItem(i)->text(0), rows[i][0]);
                EXPECT_EQ(f.ListView1->topLevelItem(i)->text(1), rows[i][1]);
            }
            // The first row is selected from the start, so OK or Delete has a target before
            // anything is clicked.
            EXPECT_EQ(f.SelectedFolder(), "alpha");
            EXPECT_EQ(f.DashBoxBasePath->Text().toStdString(), base.Path());
            f.ListView1->setCurrentItem(f.ListView1->topLevelItem(1));
            f.ButtonOk->click();
        }});
        manager->ShowOpenDialog();
    }
    EXPECT_TRUE(manager->IsOpen);
    EXPECT_EQ(manager->FolderName, "Beta");
    EXPECT_EQ(CurrentFolder(), base.Path() + "Beta/");
}

TEST_F(Projects, OpenDialogDeletesAProjectAfterAskingAndRenamesOne)
{
    MakeProject("Beta", "Second");
    MakeProject("Gamma", "Third");
    // The answers are used in order: No to the first delete question, Yes to the second.
    TScopedMessageBoxAnswerer boxes({IDNO, IDYES});
    // The forms are answered in the order they open. The second handler runs nested inside the
    // first, during the click on Rename.
    TScopedModalAnswerer forms({
        [&](QDialog& Form) {
            auto& f = As<TFormProjectOpen>(Form);
            f.ButtonDelete->click();
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].text,
                      "Delete 'Beta'. A deleted project can't be restored again. Delete it?");
            EXPECT_EQ(boxes.Requests()[0].flags, MB_YESNO | MB_ICONEXCLAMATION);
            EXPECT_TRUE(DirectoryExists(base.Path() + "Beta")) << "No keeps it";
            f.ButtonDelete->click();
            EXPECT_FALSE(DirectoryExists(base.Path() + "Beta"));
            ASSERT_EQ(f.ListView1->topLevelItemCount(), 1);
            // With the deleted row gone, the selection moves on to the remaining one, so the
            // rename that follows acts on Gamma.
            EXPECT_EQ(f.SelectedFolder(), "Gamma");
            f.ButtonRename->click();
            // click() returns after the rename dialog has ended, so the list has been updated by
            // now.
            EXPECT_EQ(f.SelectedFolder(), "Omega") << "the renamed row is selected";
            EXPECT_EQ(f.ListView1->currentItem()->text(1), "Last");
        },
        [&](QDialog& Form) {
            auto& r = As<TFormProjectRename>(Form);
            EXPECT_EQ(r.EditFolderName->text(), "Gamma");
            EXPECT_EQ(r.EditGameTitle->text(), "Third");
            r.EditFolderName->setText("Omega");
            r.EditGameTitle->setText("Last");
            r.ButtonOk->click();
        },
    });
    auto manager = Manager();
    manager->ShowOpenDialog();
    EXPECT_FALSE(manager->IsOpen) << "cancelled";
    EXPECT_TRUE(DirectoryExists(base.Path() + "Omega"));
    EXPECT_EQ(GetGameTitle(base.Path() + "Omega/"), "Last");
}

TEST_F(Projects, RenameKeepsAStoredTitleLongerThanTheEditAccepts)
{
    // Fifty characters, ten over the limit of 40 that the new dialog's title edit has. Such a
    // title can be in storage already, and a rename must not cut it.
    const std::string title = "A game title of more than forty characters, stored";
    MakeProject("Gamma", title.c_str());
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& r = As<TFormProjectRename>(Form);
        EXPECT_EQ(r.EditGameTitle->text().toStdString(), title);
        // Puts the cursor at the end with nothing selected. With the text selected, the typed key
        // would replace it and the test would not show that an insertion is refused.
        r.EditGameTitle->end(false);
        QTest::keyClicks(r.EditGameTitle, "!");
        r.ButtonOk->click();
    }});
    TFormProjectRename form(&owner);
    // The fields carry data both ways: the old name and title go in before the dialog runs, and
    // the accepted ones come out.
    form.FolderName = "Gamma";
    form.GameTitle = title;
    EXPECT_EQ(ExecModal(form), QDialog::Accepted);
    EXPECT_EQ(GetGameTitle(base.Path() + "Gamma/"), title) << "written back whole, typing refused";
}

TEST_F(Projects, RenameRefusesTakenAndInvalidNamesAndMayChangeOnlyTheTitle)
{
    MakeProject("Gamma", "Third");
    base.MakeDir("Empty");
    struct Case {
        const char* name;
        const char* title;
        const char* message; // null: accepted
        const char* folderAfter;
    };
    // The cases run in order on the same folder. The first three must leave it as Gamma, the
    // fourth keeps the name and changes the title, and the fifth moves it to Delta, so reordering
    // them would change what each one tests.
    const Case cases[] = {
        {"Empty", "T", MsgProjectRenameFailed, "Gamma"},
        {"a:b", "T", MsgInvalidFolderCharacter, "Gamma"},
        {".dot", "T", MsgInvalidFolderCharacter, "Gamma"},
        {"Gamma", "New title", nullptr, "Gamma"},
        {"Delta", "Fourth", nullptr, "Delta"},
    };
    std::string folder = "Gamma";
    for (const Case& c : cases) {
        // A new box recorder for each case keeps the expected count at one.
        TScopedMessageBoxAnswerer boxes;
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& r = As<TFormProjectRename>(Form);
            r.EditFolderName->setText(c.name);
            r.EditGameTitle->setText(c.title);
            // After a refused OK the answerer just returns, and the dialog ends without being
            // accepted.
            r.ButtonOk->click();
        }});
        TFormProjectRename form(&owner);
        form.FolderName = folder;
        form.GameTitle = "Third";
        const bool ok = ExecModal(form) == QDialog::Accepted;
        EXPECT_EQ(ok, c.message == nullptr) << c.name;
        if (c.message) {
            ASSERT_EQ(boxes.Requests().size(), 1u) << c.name;
            EXPECT_EQ(boxes.Requests()[0].text, c.message);
        } else {
            EXPECT_EQ(form.FolderName, c.name);
            EXPECT_EQ(GetGameTitle(base.Path() + c.folderAfter + "/"), c.title);
            // After an accepted rename the next case has to start from the new name.
            folder = form.FolderName;
        }
        // The player file must be under the expected name, which shows that the folder was moved
        // with its contents and not just created anew.
        EXPECT_TRUE(base.Exists(std::string(c.folderAfter) + "/HOLMIR.exe")) << c.name;
        EXPECT_TRUE(DirectoryExists(base.Path() + "Empty")) << "an existing folder is never replaced";
    }
    EXPECT_FALSE(DirectoryExists(base.Path() + "Gamma"));
}

TEST_F(Projects, BaseFolderDialogAcceptsExistingOrCreatableAbsoluteFolders)
{
    base.Write("file.txt", "x");
    // A folder may be missing several levels deep, as new/deeper is. Relative and empty texts are
    // refused, and so are a file and a path below a file, where no folder could be made.
    const std::pair<std::string, bool> cases[] = {
        {base.Path(), true}, {base.Path() + "new/deeper", true}, {"relative/path", false},
        {"", false},         {base.Path() + "file.txt", false},  {base.Path() + "file.txt/sub", false},
    };
    TFormProjectBasePath form(&owner);
    for (const auto& [text, enabled] : cases) {
        form.Edit1->setText(QString::fromStdString(text));
        // The form is never run here: the button follows the text as it changes, before any click
        // on OK.
        EXPECT_EQ(form.ButtonOk->isEnabled(), enabled) << text;
    }
}

TEST_F(Projects, BaseFolderDialogRefusesRemovableMediaAndOffersToCreateAMissingFolder)
{
    const std::string media = base.MakeDir("media");
    // The one fixed entry at "/" covers the whole disk; each case then adds a second drive mounted
    // at the media folder.
    auto drives =
        std::make_unique<TFakeDriveInfo>(std::vector<TDriveEntry>{{"/", "", TDriveKind::Fixed, true}});
    // The pointer is taken before the move below hands over ownership. It stays usable because the
    // drive info is not replaced again until TearDown.
    TFakeDriveInfo* fake = drives.get();
    SetDriveInfo(std::move(drives));
    struct Case {
        TDriveKind kind;
        bool mounted;
        const char* message;
    };
    const Case cases[] = {
        {TDriveKind::CdRom, true, MsgPathNotUsable},
        {TDriveKind::Floppy, true, MsgPathNotUsable},
        {TDriveKind::Removable, true, MsgPathNotUsable},
        {TDriveKind::Fixed, false, MsgDeviceNotReady},
    };
    for (const Case& c : cases) {
        // Drops the previous case's drive and keeps the fixed root. A path under media then
        // matches both entries, and the expected message shows that the drive mounted there
        // decides, not the root.
        fake->Entries().resize(1);
        fake->Entries().push_back({media, "/dev/x", c.kind, c.mounted});
        TScopedMessageBoxAnswerer boxes;
        std::string path = media;
        TScopedModalAnswerer forms({[&](QDialog& Form) {
            auto& f = As<TFormProjectBasePath>(Form);
            // The folder typed does not exist, but the drive is checked first: the one box that
            // appears is about the drive, with no offer to create the folder.
            f.Edit1->setText(QString::fromStdString(media + "games"));
            f.ButtonOk->click();
            EXPECT_TRUE(f.isVisible());
        }});
        EXPECT_FALSE(ChooseProjectBasePath(&owner, path));
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text, c.message);
    }

    // With the media entry gone, everything under the base folder is on the fixed drive again, so
    // the dialog gets as far as the offer to create.
    fake->Entries().resize(1);
    TScopedMessageBoxAnswerer boxes({IDNO, IDYES});
    std::string path = base.Path();
    TScopedModalAnswerer forms({[&](QDialog& Form) {
        auto& f = As<TFormProjectBasePath>(Form);
        // The edit shows the folder without its closing slash, which is added here for the
        // comparison.
        EXPECT_EQ(f.Edit1->text().toStdString() + "/", base.Path()) << "the tree selects the preset folder";
        f.Edit1->setText(QString::fromStdString(base.Path() + "made/here"));
        f.ButtonOk->click();
        EXPECT_TRUE(f.isVisible()) << "No keeps the dialog open";
        EXPECT_FALSE(DirectoryExists(base.Path() + "made"));
        f.ButtonOk->click();
    }});
    EXPECT_TRUE(ChooseProjectBasePath(&owner, path));
    // The path handed back ends in a slash, although the text typed had none, and both missing
    // levels exist by then.
    EXPECT_EQ(path, base.Path() + "made/here/");
    EXPECT_TRUE(DirectoryExists(path));
    ASSERT_EQ(boxes.Requests().size(), 2u);
    EXPECT_EQ(boxes.Requests()[0].text, MsgCreateFolder);
    EXPECT_EQ(boxes.Requests()[0].flags, MB_YESNO | MB_ICONQUESTION);
}

TEST_F(Projects, BrowsingFromTheNewDialogStoresTheChosenBaseFolder)
{
    ardtest::TempFolder other("other");
    TScopedModalAnswerer forms({
        [&](QDialog& Form) {
            auto& f = As<TFormProjectNew>(Form);
            // Opens the base folder dialog from inside this one; the second handler answers it
            // before Click() returns, so the next line already sees the new folder.
            f.DashBoxBasePath->Click();
            EXPECT_EQ(f.DashBoxBasePath->Text().toStdString(), other.Path());
        },
        [&](QDialog& Form) {
            auto& b = As<TFormProjectBasePath>(Form);
            b.Edit1->setText(QString::fromStdString(other.Path()));
            b.ButtonOk->click();
        },
    });
    TFormProjectNew form(&owner);
    ExecModal(form);
    // The new dialog was left without OK, yet the base folder is stored: the choice takes effect
    // when the browse dialog is accepted and is not undone by leaving the outer one.
    EXPECT_EQ(GetProjectBasePath(), other.Path());
}

} // namespace
