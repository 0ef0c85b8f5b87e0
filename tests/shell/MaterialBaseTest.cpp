// The material manager and its transparent-colour dialog, worked as a user would: folders and
// buttons, imports of every picture kind into each folder at its size bounds, copies of music,
// sounds and movies, exports with conversion, deletes, and the colour swap.
#include "MaterialBase.h"

#include "BmpCodec.h"
#include "FileDialogs.h"
#include "ListControls.h"
#include "MaterialBase2.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "Paths.h"
#include "PictureFiles.h"
#include "ShellFixture.h"
#include "Utilities.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Row order matters: FolderIndex turns a name into its place here, and that number both selects a
// row in the manager's folder list and indexes MaterialFolderRules. Moving a name would make the
// tests open one folder and check it by another's rule.
const char* const Folders[] = {"Backdrop", "Battle", "CharSet",  "ChipSet", "FaceSet", "GameOver", "Monster",
                               "Movie",    "Music",  "Panorama", "Picture", "Sound",   "System",   "Title"};

// Gives the row of a folder name, 13 for "Title", or -1 for a name not in the table. Callers don't
// check for -1, and the import test indexes MaterialFolderRules with the result, so pass only
// names from Folders.
int FolderIndex(const std::string& name)
{
    // The bound is the shell's own count, so Folders must hold at least that many names or the
    // loop reads past its end.
    for (int i = 0; i < MaterialFolderCount; ++i)
        if (name == Folders[i])
            return i;
    return -1;
}

// A picture of the format given: "bmp24" (many colours), "bmp8", "bmp4", "png" (24 bits) or
// "xyz" (8 bits); pixels of a few colours in bands.
TBitmap Picture(const std::string& format, int width, int height)
{
    // Both names give the same 24-bit bitmap; they differ only in the file extension the import
    // test derives from them.
    if (format == "bmp24" || format == "png") {
        TBitmap b(width, height, TPixelFormat::pf24bit);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // A 24-bit row holds three bytes per pixel, so pixel x starts at byte 3 * x.
                uint8_t* p = b.ScanLine(y) + 3 * x;
                // Pixel (3, 5) gets the bytes 3, 5 and 6. The values wrap at 256, yet a picture of
                // the sizes used here still has far more colours than a palette of 256 can hold.
                p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x ^ y);
            }
        return b;
    }
    // "bmp8" and "xyz" both end up here with 8 bits; only "bmp4" takes 4.
    TBitmap b(width, height, format == "bmp4" ? TPixelFormat::pf4bit : TPixelFormat::pf8bit);
    TPalette palette;
    // Sixteen entries are as many as 4 bits can index, so one palette serves both depths. Every
    // entry differs from the others, which lets a colour comparison notice a wrong index. Entry 5
    // is 80, 175, 35, a value the transparent-colour test relies on.
    for (int i = 0; i < 16; ++i)
        palette.push_back({uint8_t(16 * i), uint8_t(255 - 16 * i), uint8_t(i * 7), 0});
    b.SetPalette(palette);
    // Blocks of 4 by 4 pixels share an index, which grows by one per block to the right or down
    // and starts again after 15. Pixel (21, 3) lies in block (5, 0) and so has index 5.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixelIndex(x, y, (x / 4 + y / 4) % 16);
    return b;
}

// Same size and the same colour at every pixel.
bool SameLook(const TBitmap& a, const TBitmap& b)
{
    // Sizes come first, because the loop below takes its bounds from a alone and would otherwise
    // read outside a smaller b.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    // Colours are compared, not indexes, so two bitmaps with differently ordered palettes or
    // different depths still match when they look the same.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelColor(x, y) != b.PixelColor(x, y))
                return false;
    return true;
}

// Gives each test a project with all material folders, a separate folder of source files and a
// manager that starts from known settings. The manager changes the process's current folder while
// it is open, so the fixture saves that folder and puts it back.
class MaterialManager : public ShellMaterials {
protected:
    void SetUp() override
    {
        ShellMaterials::SetUp();
        for (const char* f : Folders)
            project.MakeDir(f);
        // These two are static and outlive a manager: a new one opens on the folder and format
        // last used. Without the reset a test's result would depend on which test ran before it.
        TFormMaterialBase::RememberedFolder = 0;
        TFormMaterialBase::RememberedFormat = 0;
        startFolder = QDir::currentPath();
    }
    void TearDown() override
    {
        // Leaves whatever folder the test ended in, which may be inside sources, before the base
        // cleans up and the temporary folder is destroyed.
        QDir::setCurrent(startFolder);
        ShellMaterials::TearDown();
    }

    // A shown manager on the folder.
    std::unique_ptr<TFormMaterialBase> Open(const std::string& folder)
    {
        // The caller owns the manager, and letting the pointer go closes it. Tests that check what
        // a manager leaves behind do so after the block that holds it.
        auto m = std::make_unique<TFormMaterialBase>();
        m->show();
        m->IconListBox1->setCurrentRow(FolderIndex(folder));
        // The click handler is called by hand after the row is set, so the manager takes up the
        // folder as it would after a user's click.
        m->IconListBox1Click();
        return m;
    }
    // Makes a row of the material list current by its full text, including the mark of a package
    // material, and runs the click handler.
    static void Select(TFormMaterialBase& m, const QString& row)
    {
        const auto found = m.IconListBox2->findItems(row, Qt::MatchExactly);
        // Exactly one row must match, so a duplicate fails as well as a missing name. The
        // assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(found.size(), 1) << row.toStdString();
        m.IconListBox2->setCurrentItem(found.first());
        m.IconListBox2Click();
    }
    // Returns an answerer that picks the path in a file dialog and accepts it. The path is
    // captured by value because the answerer runs long after this call has returned.
    static TModalAnswerer ChooseFile(const std::string& path)
    {
        return [path](QDialog& d) {
            // The cast is to a reference, so a dialog of another type throws instead of being
            // answered wrongly.
            auto& fd = dynamic_cast<QFileDialog&>(d);
            fd.selectFile(QString::fromStdString(path));
            // QFileDialog::accept is protected, so it is reached by name through the meta-object;
            // the direct connection makes it finish before the answerer returns.
            QMetaObject::invokeMethod(&fd, "accept", Qt::DirectConnection);
        };
    }
    // Takes a pointer to member, not a button, because the dialog doesn't exist yet when the test
    // prepares its answers.
    static TModalAnswerer Press(QPushButton* TFormMaterialBase2::*button)
    {
        return [button](QDialog& d) { (dynamic_cast<TFormMaterialBase2&>(d).*button)->click(); };
    }
    // Keeps the message texts in the order the boxes appeared, so one comparison checks both what
    // was said and that nothing else was.
    static std::vector<std::string> Texts(const TScopedMessageBoxAnswerer& boxes)
    {
        std::vector<std::string> texts;
        for (const TMessageBoxRequest& r : boxes.Requests())
            texts.push_back(r.text.toStdString());
        return texts;
    }

    // Holds the files to import and the targets of exports, apart from the project and the
    // package.
    ardtest::TempFolder sources{"sources"};
    QString startFolder;
};

// Every picture kind into each picture folder at the bounds of its size rule; the folders that
// ask for the transparent colour show its dialog.
TEST_F(MaterialManager, PictureImportsFollowEachFoldersSizeRule)
{
    struct TCase {
        const char* Folder;
        const char* Format;
        int Width, Height;
        bool Allowed;
    };
    // Accepted and refused sizes sit side by side where possible: for CharSet 288 by 256 passes
    // and 288 by 255 does not, for Panorama a width of 80 passes and 79 does not.
    const TCase cases[] = {
        {"Title", "bmp24", 320, 240, true},   {"GameOver", "png", 320, 241, false},
        {"Backdrop", "bmp8", 320, 160, true}, {"Backdrop", "png", 321, 160, false},
        {"Battle", "bmp8", 480, 480, true},   {"Battle", "xyz", 480, 481, false},
        {"CharSet", "png", 288, 256, true},   {"CharSet", "bmp4", 288, 255, false},
        {"ChipSet", "xyz", 480, 256, true},   {"FaceSet", "bmp4", 192, 192, true},
        {"Monster", "bmp4", 16, 16, true},    {"Monster", "bmp8", 15, 16, false},
        {"Monster", "png", 320, 160, true},   {"Monster", "xyz", 320, 161, false},
        {"Panorama", "xyz", 80, 80, true},    {"Panorama", "bmp24", 79, 80, false},
        {"Panorama", "png", 640, 480, true},  {"Picture", "bmp24", 640, 480, true},
        {"Picture", "png", 641, 480, false},  {"System", "bmp8", 160, 80, true},
        {"System", "xyz", 161, 80, false},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Folder) + " " + c.Format + " " + std::to_string(c.Width) + "x" +
                     std::to_string(c.Height));
        // A new name per case keeps a file stored by an earlier case in the same folder from
        // satisfying this one. The ninth case, an XYZ picture for ChipSet, becomes Pic9.
        const std::string stem = "Pic" + std::to_string(++n);
        // The first three letters are the extension: "bmp24", "bmp8" and "bmp4" all give "bmp".
        const std::string extension = std::string(c.Format).substr(0, 3);
        const std::string source = sources.Path() + stem + "." + extension;
        SavePictureFile(Picture(c.Format, c.Width, c.Height), source);
        auto m = Open(c.Folder);
        const bool asksColour = MaterialFolderRules[FolderIndex(c.Folder)].TransparentColour;
        int transparentDialogs = 0;
        TScopedMessageBoxAnswerer boxes;
        {
            std::vector<TModalAnswerer> answers = {ChooseFile(source)};
            // The second answer is used only if the colour dialog opens after the file dialog; the
            // counter tells afterwards whether it did.
            answers.push_back([&](QDialog& d) {
                ++transparentDialogs;
                dynamic_cast<TFormMaterialBase2&>(d).ButtonOk->click();
            });
            TScopedModalAnswerer forms(answers);
            m->ButtonImport->click();
        }
        // The stored name ends in .png whatever the source was, since SetUp put the format choice
        // back to its first value.
        const std::string stored = project.Path() + c.Folder + "/" + stem + ".png";
        if (c.Allowed) {
            EXPECT_TRUE(boxes.Requests().empty());
            EXPECT_EQ(transparentDialogs, asksColour ? 1 : 0);
            ASSERT_TRUE(FileExists(stored));
            TBitmap back;
            LoadPictureFile(back, stored);
            // A PNG file starts with one non-text byte followed by the letters PNG, hence the
            // offset of 1.
            EXPECT_EQ(ReadWholeFile(stored).substr(1, 3), "PNG");
            // Sources of 24 bits are reduced as well: each imported picture must come back with a
            // palette.
            EXPECT_EQ(back.BitsPerPixel(), 8);
            EXPECT_EQ(back.Width(), c.Width);
            EXPECT_EQ(back.Height(), c.Height);
            // The 24-bit pictures have too many colours to survive the reduction unchanged, so for
            // them only size and depth are checked.
            const bool fits = std::string(c.Format) != "bmp24" && std::string(c.Format) != "png";
            if (fits) { // the colours fit in a palette: kept exactly
                EXPECT_TRUE(SameLook(back, Picture(c.Format, c.Width, c.Height)));
            }
            ASSERT_NE(m->IconListBox2->currentItem(), nullptr);
            EXPECT_EQ(m->IconListBox2->currentItem()->text().toStdString(), stem);
        } else {
            // A refused size must give this single message, with no question about the colour and
            // no file left behind.
            EXPECT_EQ(Texts(boxes), std::vector<std::string>{IllegalBitmapSizeText});
            EXPECT_EQ(transparentDialogs, 0);
            EXPECT_FALSE(FileExists(stored));
        }
    }
}

// The XYZ format choice, remembered with the folder for the run; cancelling the transparent
// colour imports nothing.
TEST_F(MaterialManager, FormatChoiceAndCancelledColour)
{
    const std::string source = sources.Path() + "Hero.png";
    // The size is one CharSet accepts, so only the answer to the colour dialog decides whether the
    // file is stored.
    SavePictureFile(Picture("bmp8", 288, 256), source);
    {
        auto m = Open("CharSet");
        m->RadioButton2->click();
        {
            TScopedModalAnswerer forms({ChooseFile(source), Press(&TFormMaterialBase2::ButtonCancel)});
            m->ButtonImport->click();
        }
        EXPECT_FALSE(project.Exists("CharSet/Hero.xyz"));
        EXPECT_EQ(m->IconListBox2->currentItem(), nullptr);
        {
            // The same manager and source are used again, which also shows that the cancelled
            // attempt left the import usable.
            TScopedModalAnswerer forms({ChooseFile(source), Press(&TFormMaterialBase2::ButtonOk)});
            m->ButtonImport->click();
        }
        EXPECT_EQ(ReadWholeFile(project.Path() + "CharSet/Hero.xyz").substr(0, 4), "XYZ1");
        // Music files are copied without conversion, so the format choice has to be disabled for
        // this folder.
        m->IconListBox1->setCurrentRow(FolderIndex("Music"));
        m->IconListBox1Click();
        EXPECT_FALSE(m->GroupBox1->isEnabled());
        EXPECT_FALSE(m->RadioButton1->isEnabled());
    }
    // Built directly and not through Open, which would choose a folder itself and hide the
    // remembered one. The first manager is already gone here.
    auto again = std::make_unique<TFormMaterialBase>();
    again->show();
    EXPECT_EQ(again->IconListBox1->currentRow(), FolderIndex("Music"));
    EXPECT_TRUE(again->RadioButton2->isChecked());
    again->IconListBox1->setCurrentRow(FolderIndex("Title"));
    again->IconListBox1Click();
    EXPECT_TRUE(again->GroupBox1->isEnabled());
}

// The list holds the project's materials, then the package's, marked; Export needs a selection
// and Delete the project's own file.
TEST_F(MaterialManager, ListAndButtons)
{
    project.Write("CharSet/Hero.png", "x");
    package.Write("CharSet/Folk.png", "x");
    package.Write("CharSet/Hero.png", "x");
    auto m = Open("CharSet");
    // Three files make two rows: the project's Hero hides the package's file of the same name.
    ASSERT_EQ(m->IconListBox2->count(), 2);
    EXPECT_EQ(m->IconListBox2->item(0)->text(), "Hero");
    EXPECT_EQ(m->IconListBox2->item(1)->text(), "Folk <Velk>");
    EXPECT_FALSE(m->ButtonExport->isEnabled());
    EXPECT_FALSE(m->ButtonDelete->isEnabled());
    Select(*m, "Folk <Velk>");
    EXPECT_TRUE(m->ButtonExport->isEnabled());
    EXPECT_FALSE(m->ButtonDelete->isEnabled());
    Select(*m, "Hero");
    EXPECT_TRUE(m->ButtonDelete->isEnabled());
    EXPECT_FALSE(m->ButtonHelp->isVisible());
}

// Delete asks about the project's file and removes it; a package file or a name found
// nowhere (which would resolve against the folder being browsed) is never touched.
TEST_F(MaterialManager, DeleteOnlyTheProjectsOwnFiles)
{
    project.Write("CharSet/Hero.png", "hero");
    package.Write("CharSet/Folk.png", "folk");
    auto m = Open("CharSet");
    {
        Select(*m, "Hero");
        // The first answer is No, so the file must still be there; the selection stays on Hero for
        // the second attempt below.
        TScopedMessageBoxAnswerer boxes({IDNO});
        m->ButtonDelete->click();
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text, "Do you want to erase 'Hero.png'?");
        EXPECT_EQ(boxes.Requests()[0].flags, 0x34u);
        EXPECT_TRUE(project.Exists("CharSet/Hero.png"));
    }
    {
        TScopedMessageBoxAnswerer boxes({IDYES});
        m->ButtonDelete->click();
        EXPECT_FALSE(project.Exists("CharSet/Hero.png"));
        EXPECT_TRUE(m->IconListBox2->findItems("Hero", Qt::MatchExactly).isEmpty());
    }
    // Two Yes answers stand ready, so a handler that did ask would go on to delete and fail the
    // checks. The request list must stay empty to the end.
    TScopedMessageBoxAnswerer boxes({IDYES, IDYES});
    Select(*m, "Folk <Velk>");
    m->ButtonDeleteClick(); // the button is disabled; the handler refuses all the same
    EXPECT_TRUE(package.Exists("CharSet/Folk.png"));
    // The file is called exactly what the added row says, without an extension, and lies in what
    // becomes the current folder. A delete using the bare row text as a relative path would hit
    // it.
    const std::string ghost = sources.Write("Ghost", "bare name");
    QDir::setCurrent(QString::fromStdString(sources.Path()));
    m->IconListBox2->addItem("Ghost");
    Select(*m, "Ghost");
    m->ButtonDeleteClick();
    EXPECT_TRUE(FileExists(ghost));
    EXPECT_TRUE(boxes.Requests().empty());
}

// Music, sound and movie files are copied; the copy of a read-only file is writable by its
// owner; a file onto itself and a failed copy end in an error box.
TEST_F(MaterialManager, CopiesOfMusicSoundsAndMovies)
{
    const std::string theme = sources.Write("Theme.mid", "MThd theme");
    // Without write permission on the source, a plain copy could hand the same mode to the
    // project's file, which then couldn't be changed later.
    fs::permissions(theme, fs::perms::owner_read | fs::perms::group_read);
    auto m = Open("Music");
    {
        TScopedModalAnswerer forms({ChooseFile(theme)});
        m->ButtonImport->click();
    }
    const std::string copied = project.Path() + "Music/Theme.mid";
    EXPECT_EQ(ReadWholeFile(copied), "MThd theme");
    EXPECT_NE(fs::status(copied).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(m->IconListBox2->currentItem()->text(), "Theme");
    {
        TScopedMessageBoxAnswerer boxes;
        // The source chosen is the file the first import stored, so source and target are one
        // path. The content is read again because opening the target for writing would have
        // emptied it.
        TScopedModalAnswerer forms({ChooseFile(copied)});
        m->ButtonImport->click();
        EXPECT_EQ(Texts(boxes), std::vector<std::string>{CopyOntoItselfText});
        EXPECT_EQ(ReadWholeFile(copied), "MThd theme");
    }
    // A project whose sound folder is a file: the copy fails and says so.
    fs::remove_all(project.Path() + "Sound");
    // SetUp made Sound as a folder; with a file in its place no path below it can be created,
    // whatever rights the user running the test has.
    project.Write("Sound", "not a folder");
    const std::string cursor = sources.Write("Cursor.wav", "RIFF");
    auto s = Open("Sound");
    TScopedMessageBoxAnswerer boxes;
    TScopedModalAnswerer forms({ChooseFile(cursor)});
    s->ButtonImport->click();
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].flags & MB_ICONMASK, MB_ICONERROR);
}

// Export writes the format of the chosen name, from the project or the package; onto its own
// source it refuses.
TEST_F(MaterialManager, ExportConvertsAndRefusesTheSource)
{
    // Eight bits and sixteen colours fit all the formats written here, so each export can be
    // compared pixel by pixel with this bitmap.
    const TBitmap hero = Picture("bmp8", 288, 256);
    SavePictureFile(hero, project.Path() + "CharSet/Hero.png");
    SavePictureFile(hero, package.MakeDir("CharSet") + "Folk.png");
    auto m = Open("CharSet");
    for (const auto& [row, target] : {std::pair<QString, std::string>{"Hero", sources.Path() + "Hero.xyz"},
                                      {"Folk <Velk>", sources.Path() + "Folk.bmp"}}) {
        SCOPED_TRACE(target);
        Select(*m, row);
        QString proposed;
        // Reads the name the dialog proposes before choosing another one, then hands over to
        // ChooseFile for the rest.
        TScopedModalAnswerer forms({[&](QDialog& d) {
            proposed = dynamic_cast<QFileDialog&>(d).selectedFiles().value(0);
            ChooseFile(target)(d);
        }});
        m->ButtonExport->click();
        // The part before the first space drops the package mark: "Folk <Velk>" must propose Folk.
        EXPECT_EQ(QFileInfo(proposed).completeBaseName(), row.section(' ', 0, 0));
        TBitmap back;
        LoadPictureFile(back, target);
        EXPECT_TRUE(SameLook(back, hero));
    }
    EXPECT_EQ(ReadWholeFile(sources.Path() + "Hero.xyz").substr(0, 4), "XYZ1");
    EXPECT_EQ(ReadWholeFile(sources.Path() + "Folk.bmp").substr(0, 2), "BM");

    Select(*m, "Hero");
    m->SaveDialog1->Options &= ~unsigned(ofOverwritePrompt); // no replace question in the way
    const std::string before = ReadWholeFile(project.Path() + "CharSet/Hero.png");
    TScopedMessageBoxAnswerer boxes;
    TScopedModalAnswerer forms({ChooseFile(project.Path() + "CharSet/Hero.png")});
    m->ButtonExport->click();
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{CopyOntoItselfText});
    EXPECT_EQ(ReadWholeFile(project.Path() + "CharSet/Hero.png"), before);
}

// While open, the manager works in the folder of its file dialogs; closing it stores that folder
// and returns to the project.
TEST_F(MaterialManager, BrowseFolderIsRememberedAndTheProjectRestored)
{
    const std::string theme = sources.Write("Theme.mid", "MThd");
    {
        auto m = Open("Music");
        TScopedModalAnswerer forms({ChooseFile(theme)});
        m->ButtonImport->click();
        // QDir gives the path without a final separator while the fixture's paths end in one, so
        // both sides are brought to the same form.
        EXPECT_EQ(AddBackslash(QDir::currentPath().toStdString()), sources.Path());
    }
    EXPECT_EQ(GetMaterialPath(), sources.Path());
    EXPECT_EQ(AddBackslash(QDir::currentPath().toStdString()), project.Path());
    // Constructing the form is enough to enter the stored folder; it is not shown here.
    TFormMaterialBase again;
    EXPECT_EQ(AddBackslash(QDir::currentPath().toStdString()), sources.Path());
}

// The transparent colour: zoom 1 to 4, the picked colour blinks, and OK makes it index 0 with
// every pixel keeping its colour.
TEST_F(MaterialManager, TransparentColourSwapKeepsEveryPixel)
{
    TBitmap bitmap = Picture("bmp8", 40, 24);
    const TBitmap before = bitmap;
    TFormMaterialBase2 form;
    // The dialog works on the caller's bitmap through this pointer, so the bitmap has to outlive
    // the form.
    form.Bitmap = &bitmap;
    form.show();
    EXPECT_EQ(form.Zoom, 1);
    EXPECT_FALSE(form.ButtonZoomOut->isEnabled());
    // Three clicks go from zoom 1 to 4; the fourth finds the button disabled and must change
    // nothing.
    for (int k = 0; k < 4; ++k)
        form.ButtonZoomIn->click();
    EXPECT_EQ(form.Zoom, 4);
    EXPECT_FALSE(form.ButtonZoomIn->isEnabled());
    EXPECT_EQ(form.PaintBox1->size(), QSize(160, 96));
    form.ButtonZoomOut->click();
    EXPECT_EQ(form.Zoom, 3);

    // Pixel (21, 3) has index 5: (21 / 4 + 3 / 4) % 16.
    ASSERT_EQ(bitmap.PixelIndex(21, 3), 5);
    // At zoom 3 the pixel covers x 63 to 65 and y 9 to 11. The click at (64, 11) is off its
    // corner, so the division back to bitmap coordinates is tested too.
    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(21 * 3 + 1, 3 * 3 + 2));
    EXPECT_EQ(form.ChosenIndex, 5);
    const QColor plain = QColor::fromRgb(form.PaintBox1->grab().toImage().pixel(21 * 3 + 1, 3 * 3 + 1));
    EXPECT_EQ(plain, QColor(80, 175, 35)); // palette entry 5
    // Calls the timer's handler directly, so the blink phase changes without waiting.
    form.Timer1Timer();
    EXPECT_EQ(form.BlinkPhase, 1);
    const QColor blink = QColor::fromRgb(form.PaintBox1->grab().toImage().pixel(21 * 3 + 1, 3 * 3 + 1));
    // Entry 5 is 80, 175, 35. The first and last channel fall below zero and are held there,
    // giving 80; the middle one gives 75 + 80 = 155.
    EXPECT_EQ(blink, QColor(80, 155, 80)); // max(0, c - 100) + 80 per channel
    const QColor other = QColor::fromRgb(form.PaintBox1->grab().toImage().pixel(1, 1));
    EXPECT_EQ(other, QColor(0, 255, 0)); // entry 0 does not blink
    form.Timer1Timer();
    EXPECT_EQ(form.BlinkPhase, 0);

    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Swapping only the palette entries would recolour the picture, so the pixels must trade
    // indexes 0 and 5 as well; the loop below checks both halves.
    EXPECT_EQ(bitmap.PaletteEntry(0), before.PaletteEntry(5));
    EXPECT_EQ(bitmap.PaletteEntry(5), before.PaletteEntry(0));
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            ASSERT_EQ(bitmap.PixelColor(x, y), before.PixelColor(x, y)) << x << "," << y;
            const int was = before.PixelIndex(x, y);
            ASSERT_EQ(bitmap.PixelIndex(x, y), was == 5 ? 0 : (was == 0 ? 5 : was));
        }
}

// The swap of index 0 with itself is the edge case: the bitmap must compare equal afterwards. The
// click at (1, 1) falls in the first block, which has index 0.
TEST_F(MaterialManager, ChoosingIndexZeroChangesNothing)
{
    TBitmap bitmap = Picture("bmp8", 16, 16);
    const TBitmap before = bitmap;
    TFormMaterialBase2 form;
    form.Bitmap = &bitmap;
    form.show();
    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(form.ChosenIndex, 0);
    form.ButtonOk->click();
    EXPECT_TRUE(bitmap == before);
}

} // namespace
