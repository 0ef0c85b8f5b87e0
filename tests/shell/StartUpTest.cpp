/*
 * Checks the program's start-up, its splash, the form base class and the shared image lists. The
 * start-up tests share a fixture that supplies settings, a package folder and hooks for the
 * screen, the main window and the message loop, so ProgramMain runs to its end without a user.
 * What the loop hook sees is copied into fixture fields and compared after ProgramMain returns.
 * The settings and the sound and archiver libraries are shared by the whole process, so the
 * fixture puts them back after each test. The other tests build their forms and modules directly.
 */
#include "StartUp.h"

#include "DataModule.h"
#include "FormSplash.h"
#include "FormTavBase.h"
#include "MelvaneBinding.h"
#include "MessageBoxService.h"
#include "ProjSettings.h"
#include "SelMusic.h"
#include "UnlhaBinding.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QContextMenuEvent>
#include <QCursor>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "TestFolders.h"

namespace {

// Leaves out widgets that exist but are hidden or were never shown, so the result is the number of
// windows a user could meet.
int TopLevelWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->isHidden())
            ++n;
    return n;
}

// The hooks capture this and read the fields when called, so a test can change bits, screen or
// duringRun after SetUp and before ProgramMain.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings come first because the package path is written through SettingsRegistry.
        CreateSettings(settings.Path() + "Ardentale.conf");
        SettingsRegistry->WriteString(RegRuntimePackagePath, package.Path());
        // The marker's name lies in this test's own folder, so a marker from elsewhere is not
        // taken for this one.
        seams.InstanceName = QString::fromStdString(settings.Path() + "instance");
        // Left off so that the answerer a test sets up stays the one that receives the messages.
        seams.InstallMessageBoxes = false;
        seams.ScreenColorBits = [this] { return bits; };
        seams.ScreenSize = [this] { return screen; };
        seams.CreateMainWindow = [this]() -> QWidget* {
            ++windowsCreated;
            auto* w = new QWidget;
            w->setObjectName(QString::fromLatin1(MainFormClassName));
            w->show();
            return w;
        };
        // Returns at once instead of looping. The samples have to be taken here because the data
        // module is released when the loop ends; -1 stands for no data module.
        seams.RunMessageLoop = [this](QWidget* main) {
            loopRan = true;
            titleDuringRun = ApplicationTitle();
            imagesDuringRun = DataModule1 ? DataModule1->ImageListEx1.Count() : -1;
            splashShown = FormSplash && FormSplash->isVisible();
            if (duringRun)
                duringRun(main);
        };
    }
    void TearDown() override
    {
        // The probe goes before the reload, so the library is looked for without the test's
        // answers. This also covers a test that an ASSERT ended early.
        SetMelvaneLibraryProbe(nullptr);
        LoadMelvaneLibrary();
        LoadArchiverLibrary();
        FreeSettings();
    }

    ardtest::TempFolder settings;
    ardtest::TempRuntimePackage package;
    TStartUpSeams seams;
    // The default display sits exactly on the limit: 16 bits at 800x600 is accepted, while 799
    // wide or 599 high is refused.
    int bits = 16;
    QSize screen{800, 600};
    int windowsCreated = 0;
    bool loopRan = false;
    bool splashShown = false;
    int imagesDuringRun = -1;
    QString titleDuringRun;
    // Further work to do inside the loop hook, after the samples are taken. Empty unless a test
    // sets it.
    std::function<void(QWidget*)> duringRun;
};

// Runs ProgramMain once per row. A row with a message must be refused with that single box and
// leave no window and no marker; a row with nullptr must reach the message loop.
TEST_F(StartUp, RefusalsShowOneMessageAndCreateNothing)
{
    // Everywhere leaves the library loaded and sets no probe, PackageOnly has the probe accept the
    // package folder alone, and Nowhere has it turn down each folder.
    enum Sound { Everywhere, PackageOnly, Nowhere };
    // The display rows break one condition at a time: 8 bits on a large screen, then 799x600, then
    // 800x599. The row at 800x600 and 16 bits shows that the limits themselves pass.
    const struct {
        const char* name;
        int bits;
        QSize screen;
        bool emptyPackage;
        bool missingPackageFolder;
        Sound sound;
        bool archiver;
        const char* message; // nullptr: the start-up runs
    } cases[] = {
        {"1024x768 at 8 bits", 8, {1024, 768}, false, false, Everywhere, true, MsgSetDisplay},
        {"799 wide", 16, {799, 600}, false, false, Everywhere, true, MsgSetDisplay},
        {"599 high", 32, {800, 599}, false, false, Everywhere, true, MsgSetDisplay},
        {"800x600 at 16 bits", 16, {800, 600}, false, false, Everywhere, true, nullptr},
        {"empty package path with sound on the search path",
         32,
         {1024, 768},
         true,
         false,
         Everywhere,
         true,
         MsgInstallVelk},
        {"package folder that does not exist", 32, {1024, 768}, false, true, Everywhere, true, nullptr},
        {"sound library only in the package", 32, {1024, 768}, false, false, PackageOnly, true, nullptr},
        {"sound library nowhere", 32, {1024, 768}, false, false, Nowhere, true, MsgMelvaneNotFound},
        {"no archiver", 32, {1024, 768}, false, false, Everywhere, false, MsgUnlhaNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bits = c.bits;
        screen = c.screen;
        // The rows share one fixture, so what the previous row counted must be cleared.
        windowsCreated = 0;
        loopRan = false;
        // Only an empty path is refused. A path to a folder that is not there, made by adding
        // "gone", still lets the program run.
        if (c.emptyPackage)
            SettingsRegistry->WriteString(RegRuntimePackagePath, "");
        else
            SettingsRegistry->WriteString(RegRuntimePackagePath,
                                          c.missingPackageFolder ? package.Path() + "gone" : package.Path());
        // Read back through the getter, so the comparison with the probed folders uses the path in
        // the form the getter gives it.
        const std::string packageFolder = GetRuntimePackagePath();
        std::vector<std::string> probed;
        if (c.sound != Everywhere) {
            // Freed before the probe is set, so that the start-up has to look for the library
            // again and asks the probe.
            FreeMelvaneLibrary();
            SetMelvaneLibraryProbe([&](const std::string& folder) {
                probed.push_back(folder);
                return c.sound == PackageOnly && folder == packageFolder;
            });
        }
        if (!c.archiver)
            FreeArchiverLibrary();

        // Counted anew for each row, since a window from an earlier row may still be standing.
        const int windowsBefore = TopLevelWindows();
        TScopedMessageBoxAnswerer boxes;
        const TStartUpOutcome outcome = ProgramMain(seams);

        if (c.message) {
            EXPECT_EQ(outcome, TStartUpOutcome::Refused);
            // An ASSERT, because the next lines index the first request.
            ASSERT_EQ(boxes.Requests().size(), 1u);
            EXPECT_EQ(boxes.Requests()[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(boxes.Requests()[0].caption, QStringLiteral("Ardentale"));
            EXPECT_EQ(boxes.Requests()[0].flags, MB_OK); // no icon, OK only
            // The refusal comes before there is a main window that could own the box.
            EXPECT_EQ(boxes.Requests()[0].owner, nullptr);
            EXPECT_EQ(windowsCreated, 0);
            EXPECT_FALSE(loopRan);
            EXPECT_EQ(TopLevelWindows(), windowsBefore);
            // The marker of a running instance was not created.
            EXPECT_FALSE(TSingleInstance(seams.InstanceName).SignalRunningInstance());
        } else {
            EXPECT_EQ(outcome, TStartUpOutcome::Ran);
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(windowsCreated, 1);
            EXPECT_TRUE(loopRan);
        }
        if (c.sound == PackageOnly) {
            // The exact list shows that the package folder is asked first and that the search
            // stops once the library is found there.
            EXPECT_EQ(probed, std::vector<std::string>{packageFolder});
        }
        if (c.emptyPackage) {
            EXPECT_TRUE(probed.empty()); // refused before the sound library is looked for
        }

        // The probe refers to probed and packageFolder, which end with this row, so it must be
        // removed before the next one. The libraries are then loaded again for rows that expect
        // them.
        SetMelvaneLibraryProbe(nullptr);
        LoadMelvaneLibrary();
        LoadArchiverLibrary();
    }
}

// The title, splash and image count were sampled by the loop hook while the program ran; the help
// file name and the data module are read after it has ended.
TEST_F(StartUp, RunSetsTitleShowsSplashAndFillsTheSharedImages)
{
    TScopedMessageBoxAnswerer boxes;
    ASSERT_EQ(ProgramMain(seams), TStartUpOutcome::Ran);
    EXPECT_EQ(titleDuringRun, QStringLiteral("Ardentale ")); // with its trailing blank
    EXPECT_EQ(HelpFileName, "Ardentale.hlp");
    EXPECT_TRUE(splashShown);
    EXPECT_EQ(imagesDuringRun, 72);
    EXPECT_EQ(DataModule1, nullptr); // released when the loop ended
}

// A main window that refuses the first close request, as one that asks to save would.
class TRefusingWindow : public QWidget {
public:
    int Requests = 0;

protected:
    void closeEvent(QCloseEvent* Event) override
    {
        // Counts refused and accepted requests alike: the first makes it 1 and is ignored, the
        // second makes it 2 and closes the window.
        if (++Requests == 1)
            Event->ignore();
        else
            Event->accept();
    }
};

// With the loop hook cleared, ProgramMain runs its own loop. The close at 10 ms is refused and the
// one at 40 ms accepted. Had the loop ended at the first, the second timer would not have fired
// and requestsWhileRunning would still be -1.
TEST_F(StartUp, MessageLoopRunsUntilTheMainWindowHasClosed)
{
    TScopedMessageBoxAnswerer boxes;
    seams.RunMessageLoop = nullptr;
    TRefusingWindow* window = nullptr;
    int requestsWhileRunning = -1;
    seams.CreateMainWindow = [&]() -> QWidget* {
        window = new TRefusingWindow;
        window->show();
        // The window is the timer's context object, so a pending shot is dropped if the window is
        // destroyed first.
        QTimer::singleShot(10, window, [&] { window->close(); });
        QTimer::singleShot(40, window, [&] {
            requestsWhileRunning = window->Requests; // still running after the refused close
            window->close();
        });
        return window;
    };
    EXPECT_EQ(ProgramMain(seams), TStartUpOutcome::Ran);
    EXPECT_EQ(requestsWhileRunning, 1);
    EXPECT_EQ(PlayingMusic.FileName, ""); // emptied at the end of the run
}

// Calls ProgramMain a second time from inside the first call's loop hook, in the same process,
// with the same instance name.
TEST_F(StartUp, SecondStartBringsTheFirstForwardAndEnds)
{
    TScopedMessageBoxAnswerer boxes;
    QWidget* first = nullptr;
    bool secondRan = false;
    // Starts with the value the test does not expect, so the check below fails if the hook leaves
    // before the second start.
    TStartUpOutcome second = TStartUpOutcome::Ran;
    duringRun = [&](QWidget* main) {
        first = main;
        main->showMinimized();
        // In a lambda an ASSERT leaves only the lambda; the first ProgramMain still runs to its
        // end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMinimized(); }, 2000));
        // The second start runs while the first instance's message loop is running.
        TStartUpSeams other = seams;
        // Called only if the second start gets past the instance check, which secondRan would then
        // reveal.
        other.CreateMainWindow = [&]() -> QWidget* {
            secondRan = true;
            return new QWidget;
        };
        second = ProgramMain(other);
        // The request to come forward is handled by the event loop, so the wait has to keep events
        // running.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !main->isMinimized(); }, 5000));
        EXPECT_TRUE(main->isVisible());
    };
    ASSERT_EQ(ProgramMain(seams), TStartUpOutcome::Ran);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, TStartUpOutcome::SecondInstance);
    EXPECT_FALSE(secondRan);
    EXPECT_TRUE(boxes.Requests().empty()); // the second start says nothing
    // Once the first has ended, a start runs again.
    EXPECT_FALSE(TSingleInstance(seams.InstanceName).SignalRunningInstance());
}

TEST(SingleInstance, StaleSocketIsReplacedAndReleaseEndsTheMarker)
{
    ardtest::TempFolder folder;
    const QString name = QString::fromStdString(folder.Path() + "stale");
    folder.Write("stale", ""); // a file in the way, as an instance that crashed leaves
    TSingleInstance a(name);
    // A name that exists on disk but has nobody listening counts as no running instance.
    EXPECT_FALSE(a.SignalRunningInstance());
    ASSERT_TRUE(a.Create());
    int activations = 0;
    a.OnActivate = [&] { ++activations; };
    // A temporary object with the same name plays the second start.
    EXPECT_TRUE(TSingleInstance(name).SignalRunningInstance());
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 5000));
    a.Release();
    // The marker ends with Release, although the object itself still exists.
    EXPECT_FALSE(TSingleInstance(name).SignalRunningInstance());
}

TEST(Splash, ClosesItselfAfter2500ms)
{
    TFormSplash splash;
    EXPECT_EQ(splash.size(), QSize(512, 256));
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(splash.ImageSplash->pixmap().isNull());
    EXPECT_TRUE(splash.Timer1.isActive());
    EXPECT_TRUE(splash.Timer1.isSingleShot());
    // Checked before the restart below, because start(1) replaces the interval.
    EXPECT_EQ(splash.Timer1.interval(), 2500);
    splash.show();
    // Well before the timer the splash still stands; the timer's expiry hides it.
    QTest::qWait(50);
    EXPECT_TRUE(splash.isVisible());
    // The timer's own expiry hides it (run it early rather than waiting 2.5 s).
    splash.Timer1.start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 2000));

    TFormAboutBox about;
    EXPECT_EQ(about.size(), QSize(513, 298));
    // The about box shows the same picture as the splash, compared pixel by pixel.
    EXPECT_EQ(about.ImageSplash->pixmap().toImage(), splash.ImageSplash->pixmap().toImage());
}

TEST(FormBase, F1ClicksAnEnabledHelpButtonOnly)
{
    for (int mode = 0; mode < 3; ++mode) { // 0 none, 1 disabled, 2 enabled
        SCOPED_TRACE(mode);
        TFormTavBase form;
        int clicks = 0;
        if (mode > 0) {
            auto* help = new QPushButton(&form);
            // Its name and its parent are all that tie the button to the form.
            help->setObjectName("ButtonHelp");
            help->setEnabled(mode == 2);
            QObject::connect(help, &QPushButton::clicked, [&] { ++clicks; });
        }
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QTest::keyClick(&form, Qt::Key_F1);
        EXPECT_EQ(clicks, mode == 2 ? 1 : 0);
    }
}

// The answer is true when the widget under the point is not the one asked about. The child covers
// 20 to 69 of the panel in both directions, so its point (10, 10) is the panel's (30, 30), while
// (150, 150) lies on the bare panel.
TEST(FormBase, ContextMenuOnlyForTheControlUnderTheMouse)
{
    TFormTavBase form;
    form.resize(200, 200);
    auto* panel = new QWidget(&form);
    panel->setGeometry(0, 0, 200, 200);
    auto* child = new QWidget(panel);
    child->setGeometry(20, 20, 50, 50);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QPoint overChild = child->mapToGlobal(QPoint(10, 10));
    const QPoint overPanel = panel->mapToGlobal(QPoint(150, 150));
    // If another window covered the form here, the answers below would say nothing about these
    // controls.
    ASSERT_EQ(QApplication::widgetAt(overChild), child);
    EXPECT_FALSE(ContextMenuForOtherControl(child, overChild));
    EXPECT_TRUE(ContextMenuForOtherControl(panel, overChild)); // the parent of the clicked child
    EXPECT_FALSE(ContextMenuForOtherControl(panel, overPanel));
}

TEST(FormBase, ContextMenuOfAListOpensOverItsViewportByMouseAndKey)
{
    TFormTavBase form;
    form.resize(200, 200);
    auto* list = new QListWidget(&form);
    list->setGeometry(10, 10, 150, 150);
    list->addItem(QStringLiteral("row"));
    // The list opens its menu from its own filter, as the encounter lists do: the viewport passes
    // the mouse's menu event on to the list.
    list->setContextMenuPolicy(Qt::NoContextMenu);
    // Swallows each context menu event after counting it, so no menu opens; other events pass
    // through untouched.
    struct TMenuCounter : QObject {
        int Menus = 0;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() != QEvent::ContextMenu)
                return false;
            ++Menus;
            return true;
        }
    } counter;
    // Installed on the list and not on its viewport, so a mouse event sent to the viewport counts
    // only if it is passed on.
    list->installEventFilter(&counter);
    const int& menus = counter.Menus;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QPoint inside(20, 20);
    const QPoint global = list->viewport()->mapToGlobal(inside);
    ASSERT_EQ(QApplication::widgetAt(global), list->viewport());
    QCursor::setPos(global);
    // The key's menu event goes to the list itself.
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, inside, global);
    QApplication::sendEvent(list->viewport(), &byMouse);
    EXPECT_EQ(menus, 1);
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(0, 0), list->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(list, &byKey);
    // The total over both events: one by mouse and one by key.
    EXPECT_EQ(menus, 2);
    // The form itself still opens nothing for the list.
    EXPECT_TRUE(ContextMenuForOtherControl(&form, global));
}

TEST(DataModule, SeventyTwoImagesWithGreyedForms)
{
    TDataModule1 module;
    ASSERT_EQ(module.ImageListEx1.Count(), 72);
    ASSERT_EQ(module.ImageListEx2.Count(), 72);
    // The link by which the normal list finds the greyed form of an image; both lists use the same
    // index.
    EXPECT_EQ(module.ImageListEx1.DisabledImages, &module.ImageListEx2);
    EXPECT_EQ(module.ImageListEx1.Image(0).size(), QSize(16, 16));
    // The mask colour is transparent, and the play and stop images differ from their greyed forms.
    const QImage play = module.ImageListEx1.Image(22).toImage();
    // The bottom left pixel of the 16x16 image, which holds the mask colour.
    EXPECT_EQ(qAlpha(play.pixel(0, 15)), 0);
    EXPECT_NE(play, module.ImageListEx1.Image(23).toImage());
    EXPECT_NE(play, module.ImageListEx2.Image(22).toImage());
}

// As the system greys disabled images, white ink stays clear and the other inks turn grey, so a
// greyed image keeps its drawing (a white page shows its outline and lines, not a grey block).
TEST(DataModule, GreyedFormsKeepWhiteInkClear)
{
    TDataModule1 module;
    for (int index = 0; index < module.ImageListEx1.Count(); ++index) {
        SCOPED_TRACE(index);
        // Brought to plain 32-bit ARGB, so that the colours can be compared as numbers whatever
        // format the pixmap had.
        const QImage normal =
            module.ImageListEx1.Image(index).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage greyed =
            module.ImageListEx2.Image(index).toImage().convertToFormat(QImage::Format_ARGB32);
        int whiteTurnedGrey = 0, inked = 0, greyInk = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb n = normal.pixel(x, y), g = greyed.pixel(x, y);
                // Opaque mid grey exactly; the mask takes the alpha byte off before the colours
                // are compared.
                const bool greyPixel = qAlpha(g) == 255 && (g & 0xFFFFFF) == 0x808080;
                if (qAlpha(n) == 255 && (n & 0xFFFFFF) == 0xFFFFFF && greyPixel)
                    ++whiteTurnedGrey;
                // Clear pixels are neither white nor ink and are not counted. A black pixel
                // 0xFF000000 adds one to inked, and one to greyInk only if its greyed form is
                // 0xFF808080.
                if (qAlpha(n) == 255 && (n & 0xFFFFFF) != 0xFFFFFF) {
                    ++inked;
                    greyInk += greyPixel;
                }
            }
        EXPECT_EQ(whiteTurnedGrey, 0);
        EXPECT_EQ(greyInk, inked) << "every other ink is grey";
    }
}

} // namespace
