// Every window built so far, opened at the default font, fits an 800 x 600 screen, and no
// caption of a label, button, check box, radio button, group box or tab may be wider than the
// control that shows it (or than the controls around it, which clip it too). That holds for the
// captions our own controls paint themselves as well: the buttons of a button grid, image
// buttons, framed group captions and the values in dash boxes.
//
// A new window joins with one line in CaptionWindows() below: its name and how to create it.
#include "ButtonList.h"
#include "ChipSelector.h"
#include "DashBox.h"
#include "DataListDialogs.h"
#include "DataModule.h"
#include "DbFixture.h"
#include "ED_AnimDialogs.h"
#include "ED_ChipSet.h"
#include "ED_DataBase.h"
#include "ED_Event.h"
#include "ED_MonsterAct.h"
#include "ED_MonGroupBattleTest.h"
#include "ED_MonGroupTrigger.h"
#include "ED_MoveRoute.h"
#include "ED_PlayerExp.h"
#include "ED_PlayerLearning.h"
#include "ED_PlayerParameter.h"
#include "ED_Vocabulary.h"
#include "EvCmdBase.h"
#include "EvCmdCodes.h"
#include "EvCmdList.h"
#include "EvCmdPictureEx.h"
#include "FormSplash.h"
#include "FrameControls.h"
#include "ImageButtons.h"
#include "MapAreaDialog.h"
#include "MapEditor.h"
#include "MapGraphics.h"
#include "MapPropertyDialogs.h"
#include "MapSetPlace.h"
#include "MapShiftDialogs.h"
#include "MapTreePanel.h"
#include "MaterialBase.h"
#include "MaterialBase2.h"
#include "PaintBoxes.h"
#include "PaintCheck.h"
#include "ProcessWait.h"
#include "ProjDialogs.h"
#include "ProjPack.h"
#include "ProjSettings.h"
#include "SelMonster.h"
#include "SelMusic.h"
#include "SelPictures.h"
#include "SelSwitch.h"
#include "TD_DataBase.h"
#include "TD_Event.h"
#include "TD_MapTree.h"
#include "TestFolders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// What the windows need around them: a filled database saved in a project folder, settings, a
// runtime package, and a map with its map tree.
struct TWindowContext {
    TTavMapTree* MapTree;
    TTavPicturedMap* Map;
    TTavEventScriptList* Lines;
};

using TWindowFactory = std::function<std::unique_ptr<QWidget>(QWidget* Owner, TWindowContext& Context)>;

struct TCaptionWindow {
    std::string Name;
    TWindowFactory Create;
};

template <class TForm> TWindowFactory Plain()
{
    return [](QWidget* Owner, TWindowContext&) -> std::unique_ptr<QWidget> {
        return std::make_unique<TForm>(Owner);
    };
}

// The windows of the editor, one line each. Command dialogs (by code), the database window's
// pages (by tab) and the vocabulary sub-pages are added from their own tables below.
std::vector<TCaptionWindow> CaptionWindows()
{
    return {
        // Shell
        {"TFormSplash", Plain<TFormSplash>()},
        {"TFormAboutBox", Plain<TFormAboutBox>()},
        {"TFormProcessWait", Plain<TFormProcessWait>()},
        {"TFormProjectNew", Plain<TFormProjectNew>()},
        {"TFormProjectOpen", Plain<TFormProjectOpen>()},
        {"TFormProjectRename", Plain<TFormProjectRename>()},
        {"TFormProjectBasePath", Plain<TFormProjectBasePath>()},
        {"TFormProjectPack", Plain<TFormProjectPack>()},
        {"TFormProjectDiskPath", Plain<TFormProjectDiskPath>()},
        {"TFormMaterialBase", Plain<TFormMaterialBase>()},
        {"TFormMaterialBase2", Plain<TFormMaterialBase2>()},
        {"TFormSelChar", Plain<TFormSelChar>()},
        {"TFormSelFace", Plain<TFormSelFace>()},
        {"TFormSelEvChar", Plain<TFormSelEvChar>()},
        {"TFormSelPanorama", Plain<TFormSelPanorama>()},
        {"TFormSelBackdrop", Plain<TFormSelBackdrop>()},
        {"TFormSelBattle", Plain<TFormSelBattle>()},
        {"TFormSelChipSet", Plain<TFormSelChipSet>()},
        {"TFormSelTitle", Plain<TFormSelTitle>()},
        {"TFormSelGameOver", Plain<TFormSelGameOver>()},
        {"TFormSelSystem", Plain<TFormSelSystem>()},
        {"TFormSelPicture", Plain<TFormSelPicture>()},
        {"TFormSelMovie", Plain<TFormSelMovie>()},
        {"TFormSelReplChip", Plain<TFormSelReplChip>()},
        {"TFormSelMusic", Plain<TFormSelMusic>()},
        {"TFormSelSound", Plain<TFormSelSound>()},
        {"TFormSelSwitch", Plain<TFormSelSwitch>()},
        {"TFormSelVariable", Plain<TFormSelVariable>()},
        {"TFormDataMaxChange", Plain<TFormDataMaxChange>()},
        {"TFormDataMultiCopy", Plain<TFormDataMultiCopy>()},
        // Map editor
        {"TFormMapEditor", Plain<TFormMapEditor>()},
        {"TFormChipSelector", Plain<TFormChipSelector>()},
        {"TFormMapTree", Plain<TFormMapTree>()},
        {"TFormEDMap",
         [](QWidget* Owner, TWindowContext& C) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormEDMap>(Owner);
             form->LoadFromItem(*C.MapTree->GetById(1));
             form->LoadFromMap(*C.Map);
             return form;
         }},
        {"TFormEDArea",
         [](QWidget* Owner, TWindowContext& C) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormEDArea>(Owner);
             form->MapTree = C.MapTree;
             form->Map = C.Map;
             form->AreaRect = TTavAreaRect{0, 0, 20, 15};
             return form;
         }},
        {"TFormEDMapEncount", Plain<TFormEDMapEncount>()},
        {"TFormMapSetArea",
         [](QWidget* Owner, TWindowContext& C) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormMapSetArea>(Owner);
             form->MapTree = C.MapTree;
             form->Map = C.Map;
             return form;
         }},
        {"TFormMapShift", Plain<TFormMapShift>()},
        {"TFormMapShipPos", Plain<TFormMapShipPos>()},
        {"TFormMapSetPlace", Plain<TFormMapSetPlace>()},
        // Event editor
        {"TFormEvCmdList", Plain<TFormEvCmdList>()},
        {"TFormEvCmdList2", Plain<TFormEvCmdList2>()},
        {"TFormEvPictureEx", Plain<TFormEvPictureEx>()},
        {"TFormEDEvent",
         [](QWidget* Owner, TWindowContext& C) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormEDEvent>(Owner);
             form->EventNumber = 1;
             form->MapTree = C.MapTree;
             form->Map = C.Map;
             return form;
         }},
        {"TFormEDMoveRoute",
         [](QWidget* Owner, TWindowContext& C) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormEDMoveRoute>(Owner);
             form->MapTree = C.MapTree;
             form->Map = C.Map;
             return form;
         }},
        // Database editor
        {"TFormEDPlayerParameter", Plain<TFormEDPlayerParameter>()},
        {"TFormEDPlayerParamGen", Plain<TFormEDPlayerParamGen>()},
        {"TFormEDPlayerExp", Plain<TFormEDPlayerExp>()},
        {"TFormEDPlayerLearning", Plain<TFormEDPlayerLearning>()},
        {"TFormEDAnimationFrameMax", Plain<TFormEDAnimationFrameMax>()},
        {"TFormEDAnimationTiming", Plain<TFormEDAnimationTiming>()},
        {"TFormEDAnimationCell", Plain<TFormEDAnimationCell>()},
        {"TFormEDAnimationComplement", Plain<TFormEDAnimationComplement>()},
        {"TFormEDAnimationManyCell", Plain<TFormEDAnimationManyCell>()},
        {"TFormEDAnimationFrameTool", Plain<TFormEDAnimationFrameTool>()},
        {"TFormEDMonsterAct", Plain<TFormEDMonsterAct>()},
        {"TFormSelMonster", Plain<TFormSelMonster>()},
        {"TFormEDChipSetGroundAll", Plain<TFormEDChipSetGroundAll>()},
        {"TFormEDMonGroupBattleEventTrigger",
         [](QWidget* Owner, TWindowContext&) -> std::unique_ptr<QWidget> {
             auto form = std::make_unique<TFormEDMonGroupBattleEventTrigger>(Owner);
             form->MonsterGroup = DbMonGroup->GetItem(0);
             // Every condition checked, so that every caption shows enabled.
             form->EditTrigger.Flags = 0x7F;
             return form;
         }},
        {"TFormEDMonGroupBattleTest", Plain<TFormEDMonGroupBattleTest>()},
    };
}

// Every command dialog of the registry, on a new command of a map event.
std::vector<TCaptionWindow> CommandDialogWindows()
{
    std::vector<TCaptionWindow> windows;
    for (const TEvCmdInfo& info : EvCmdInfos())
        if (HasEvCmdDialog(info.Code))
            windows.push_back(
                {"command dialog " + std::to_string(info.Code),
                 [code = info.Code](QWidget* Owner, TWindowContext& C) -> std::unique_ptr<QWidget> {
                     std::unique_ptr<TFormEvCmdBase> dialog = FindEvCmdDialog(code)(Owner);
                     dialog->Lines = C.Lines;
                     dialog->EventNumber = 1;
                     dialog->MapTree = C.MapTree;
                     dialog->Map = C.Map;
                     return dialog;
                 }});
    return windows;
}

// The database window on each tab that has a page, the vocabulary tab on each of its sub-pages.
std::vector<TCaptionWindow> DataBaseWindows()
{
    constexpr int VocabularyTab = 10;
    std::vector<TCaptionWindow> windows;
    for (int tab = 0; tab < DataBasePageCount; ++tab) {
        if (!TFormDataBase::PageAvailable(tab))
            continue;
        const int subPages = tab == VocabularyTab ? VocabularySubPageCount : 1;
        for (int sub = 0; sub < subPages; ++sub)
            windows.push_back({"database window, tab " + std::to_string(tab) +
                                   (tab == VocabularyTab ? ", sub-page " + std::to_string(sub + 1) : ""),
                               [tab, sub](QWidget* Owner, TWindowContext&) -> std::unique_ptr<QWidget> {
                                   LastDataBaseTab = tab;
                                   LastVocabularyTab = sub;
                                   return std::make_unique<TFormDataBase>(Owner);
                               }});
    }
    return windows;
}

// ---- measuring

int TextWidth(const QWidget* Widget, const QString& Text)
{
    return Widget->fontMetrics().size(Qt::TextShowMnemonic, Text).width();
}

// Whether the horizontal span [Left, Left + Width) of Widget (its own coordinates) is shown
// whole: inside the widget and inside every widget around it up to the window.
bool ShownWhole(const QWidget* Widget, int Left, int Width)
{
    if (Left < 0 || Left + Width > Widget->width())
        return false;
    const QWidget* window = Widget->window();
    const int from = Widget->mapTo(window, QPoint(Left, 0)).x();
    for (const QWidget* w = Widget->parentWidget(); w; w = w->parentWidget()) {
        const int wLeft = w == window ? 0 : w->mapTo(window, QPoint(0, 0)).x();
        if (from < wLeft || from + Width > wLeft + w->width())
            return false;
        if (w == window)
            break;
    }
    return true;
}

// The caption of Widget and whether it is shown whole; nothing for a widget without caption.
struct TCaption {
    QString Text;
    int Needed = 0;
    bool Whole = true;
};

std::optional<TCaption> LabelCaption(const QLabel* Label)
{
    const QString text = Label->text();
    if (text.isEmpty())
        return std::nullopt;
    TCaption c{text, 0, true};
    const QRect contents =
        Label->contentsRect().adjusted(Label->margin(), Label->margin(), -Label->margin(), -Label->margin());
    if (Label->wordWrap()) {
        c.Needed = Label->heightForWidth(Label->width());
        c.Whole = c.Needed <= Label->height();
        return c;
    }
    const bool rich = Label->textFormat() == Qt::RichText ||
                      (Label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    c.Needed =
        rich ? Label->sizeHint().width() - (Label->width() - contents.width()) : TextWidth(Label, text);
    // The indent applies on the side the text is aligned to.
    int indent = Label->indent();
    if (indent < 0)
        indent = Label->frameWidth() > 0 ? Label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const Qt::Alignment align = QStyle::visualAlignment(Label->layoutDirection(), Label->alignment());
    const QRect room =
        contents.adjusted(align & Qt::AlignLeft ? indent : 0, 0, align & Qt::AlignRight ? -indent : 0, 0);
    const QRect placed = QStyle::alignedRect(Label->layoutDirection(), align, QSize(c.Needed, 1), room);
    c.Whole = c.Needed <= room.width() && ShownWhole(Label, placed.left(), c.Needed);
    return c;
}

std::optional<TCaption> ButtonCaption(const QAbstractButton* Button)
{
    const QString text = Button->text();
    if (text.isEmpty())
        return std::nullopt;
    TCaption c{text, TextWidth(Button, text), true};
    if (!Button->icon().isNull())
        c.Needed += Button->iconSize().width() + 4;
    if (auto* tool = qobject_cast<const QToolButton*>(Button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return std::nullopt;
        c.Needed = tool->sizeHint().width();
        c.Whole = c.Needed <= tool->width() && ShownWhole(tool, 0, tool->width());
        return c;
    }
    QStyleOptionButton option;
    option.initFrom(Button);
    option.text = text;
    option.icon = Button->icon();
    option.iconSize = Button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(Button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(Button))
        element = QStyle::SE_RadioButtonContents;
    const QRect room = Button->style()->subElementRect(element, &option, Button);
    const int left =
        element == QStyle::SE_PushButtonContents ? room.left() + (room.width() - c.Needed) / 2 : room.left();
    c.Whole = c.Needed <= room.width() && ShownWhole(Button, left, c.Needed);
    return c;
}

std::optional<TCaption> GroupCaption(const QWidget* Widget)
{
    if (auto* box = qobject_cast<const QGroupBox*>(Widget)) {
        if (box->title().isEmpty())
            return std::nullopt;
        // The title stands between margins of 8 pixels (none for a flat box).
        const int margin = box->isFlat() ? 0 : 8;
        TCaption c{box->title(), TextWidth(box, box->title()), true};
        c.Whole = c.Needed <= box->width() - 2 * margin && ShownWhole(box, margin, c.Needed);
        return c;
    }
    if (auto* fake = qobject_cast<const TFakeGroupBox*>(Widget)) {
        if (fake->Caption().isEmpty())
            return std::nullopt;
        // Drawn at x 8, cutting the top line of the frame, which must go on to its right.
        TCaption c{fake->Caption(), TextWidth(fake, fake->Caption()), true};
        c.Whole = 8 + c.Needed <= fake->width() - 4 && ShownWhole(fake, 8, c.Needed);
        return c;
    }
    return std::nullopt;
}

// An image button paints its image and caption where its own layout puts them, inside its
// two-pixel bevel.
std::optional<TCaption> ImageButtonCaption(const TImageButton* Button)
{
    if (Button->text().isEmpty())
        return std::nullopt;
    QPoint imageAt;
    QRect textRect;
    Button->CalcLayout(imageAt, textRect);
    TCaption c{Button->text(), TextWidth(Button, Button->text()), true};
    const int right = Button->width() - 2;
    c.Whole = c.Needed <= textRect.width() && textRect.left() >= 2 && textRect.right() < right &&
              imageAt.x() >= 2 && ShownWhole(Button, textRect.left(), textRect.width());
    return c;
}

// The text of a dash box (a value the box shows, such as a rectangle or a file name) stands
// left of its button.
std::optional<TCaption> DashBoxCaption(const TDashBox* Box)
{
    if (Box->Text().isEmpty())
        return std::nullopt;
    const QRect room = Box->TextRect();
    TCaption c{Box->Text(), Box->fontMetrics().horizontalAdvance(Box->Text()), true};
    c.Whole = c.Needed <= room.width() && ShownWhole(Box, room.left(), c.Needed);
    return c;
}

// The captions of one window's controls that are not shown whole, each with the room it needs.
struct TCutCaption {
    const QWidget* Widget;
    TCaption Caption;
};

// The buttons of a button grid: each caption is centred in its cell, inside the bevel and the
// focus frame (four pixels on either side).
void CutButtonListCaptions(const TButtonList* List, std::vector<TCutCaption>& Cut)
{
    const int count = std::min<int>(int(List->Items().size()), List->Columns() * List->Rows());
    for (int i = 0; i < count; ++i) {
        const QString text = List->Items().value(i);
        if (text.isEmpty())
            continue;
        const QRect cell = List->ButtonRect(i);
        TCaption c{text, TextWidth(List, text), true};
        c.Whole = c.Needed <= cell.width() - 8 &&
                  ShownWhole(List, cell.left() + (cell.width() - c.Needed) / 2, c.Needed);
        if (!c.Whole)
            Cut.push_back({List, c});
    }
}

// The tabs of a tab bar: every tab lies inside the bar (no tab is scrolled away) and is wide
// enough for its text and the style's padding, so that nothing is elided.
void CutTabCaptions(const QTabBar* Bar, std::vector<TCutCaption>& Cut)
{
    for (int i = 0; i < Bar->count(); ++i) {
        if (!Bar->isTabVisible(i) || Bar->tabText(i).isEmpty())
            continue;
        QStyleOptionTab option;
        option.initFrom(Bar);
        option.text = Bar->tabText(i);
        const QRect tab = Bar->tabRect(i);
        TCaption c{Bar->tabText(i), TextWidth(Bar, Bar->tabText(i)), true};
        const int padding = Bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, Bar);
        if (!Bar->tabIcon(i).isNull())
            c.Needed += Bar->iconSize().width() + 4;
        c.Whole = c.Needed + padding <= tab.width() && ShownWhole(Bar, tab.left(), tab.width());
        if (!c.Whole)
            Cut.push_back({Bar, c});
    }
}

// "window: class 'text' needs N pixels" for every caption of Window not shown whole.
std::vector<std::string> CutCaptions(const std::string& Name, QWidget* Window)
{
    std::vector<TCutCaption> cut;
    for (QWidget* w : Window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(Window))
            continue;
        std::optional<TCaption> c;
        if (auto* label = qobject_cast<QLabel*>(w))
            c = LabelCaption(label);
        else if (auto* imageButton = qobject_cast<TImageButton*>(w))
            c = ImageButtonCaption(imageButton);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            c = ButtonCaption(button);
        else if (auto* list = qobject_cast<TButtonList*>(w))
            CutButtonListCaptions(list, cut);
        else if (auto* bar = qobject_cast<QTabBar*>(w))
            CutTabCaptions(bar, cut);
        else if (auto* dash = qobject_cast<TDashBox*>(w))
            c = DashBoxCaption(dash);
        else
            c = GroupCaption(w);
        if (c && !c->Whole)
            cut.push_back({w, *c});
    }
    std::vector<std::string> lines;
    for (const TCutCaption& c : cut)
        lines.push_back(Name + ": " + c.Widget->metaObject()->className() + " '" +
                        c.Caption.Text.toStdString() + "' needs " + std::to_string(c.Caption.Needed) +
                        " pixels, " + std::to_string(c.Widget->width()) + " wide");
    return lines;
}

class WindowCaptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!DataModule1)
            DataModule1 = new TDataModule1;
        CreateSettings(settings.Path() + "Ardentale.conf");
        SettingsRegistry->WriteString(RegRuntimePackagePath, package.Path());
        savedFolder = ProjectFolder;
        ProjectFolder = project.Path();
        DataBase = &db;
        ardtest::FillDataBase(db);
        db.Save();
        TTavMapTreeItem* item = tree.AddMap(0, 1);
        item->Kind = TTavMapTreeItem::KindMap;
        item->Name = "Meadow";
        tree.ActiveMapId = 1;
        map.ChipSetId = 1;
        map.SetSize(20, 15);
    }
    void TearDown() override
    {
        DataBase = nullptr;
        ProjectFolder = savedFolder;
        LastDataBaseTab = 0;
        LastVocabularyTab = 0;
        FreeSettings();
    }

    ardtest::TempFolder settings;
    ardtest::TempProject project;
    ardtest::TempRuntimePackage package;
    std::string savedFolder;
    TTavDataBase db;
    TTavMapTree tree;
    TTavPicturedMap map{1};
    TTavEventScriptList lines;
};

// Windows whose cut captions are known and passed on to the window's developers; each must
// still show the fault, so that the entry goes once the window is mended.
const std::set<std::string>& KnownCutWindows()
{
    // The two image buttons below the fade-out slider are narrower than image and caption.
    static const std::set<std::string> windows{"command dialog 11520"};
    return windows;
}

TEST_F(WindowCaptions, EveryCaptionFitsItsControlAtTheDefaultFont)
{
    std::vector<TCaptionWindow> windows = CaptionWindows();
    for (std::vector<TCaptionWindow> more : {CommandDialogWindows(), DataBaseWindows()})
        windows.insert(windows.end(), more.begin(), more.end());
    ASSERT_GT(windows.size(), 60u);
    QWidget owner;
    std::vector<std::string> cut;
    for (const TCaptionWindow& entry : windows) {
        SCOPED_TRACE(entry.Name);
        TWindowContext context{&tree, &map, &lines};
        lines.Clear();
        std::unique_ptr<QWidget> window = entry.Create(&owner, context);
        ASSERT_NE(window, nullptr);
        window->show();
        QApplication::processEvents();
        // The vocabulary page builds its sub-page when it first paints.
        window->grab();
        const std::vector<std::string> cutHere = CutCaptions(entry.Name, window.get());
        if (KnownCutWindows().count(entry.Name))
            EXPECT_FALSE(cutHere.empty()) << "mended: take it off the known windows";
        else
            cut.insert(cut.end(), cutHere.begin(), cutHere.end());
        // The editor runs on screens from 800 x 600 on: every window fits one.
        if (window->isWindow() && (window->width() > 800 || window->height() > 600))
            cut.push_back(entry.Name + ": the window is " + std::to_string(window->width()) + " x " +
                          std::to_string(window->height()) + ", larger than an 800 x 600 screen");
        window->hide();
    }
    std::string report;
    for (const std::string& line : cut)
        report += line + "\n";
    EXPECT_TRUE(cut.empty()) << cut.size() << " captions are cut:\n" << report;
}

// The same windows: every opaque paint box (a surface that erases nothing itself) paints all of
// its pixels, so that nothing of an earlier picture or of uninitialised memory shows.
TEST_F(WindowCaptions, EveryOpaquePaintBoxPaintsAllItsPixels)
{
    std::vector<TCaptionWindow> windows = CaptionWindows();
    for (std::vector<TCaptionWindow> more : {CommandDialogWindows(), DataBaseWindows()})
        windows.insert(windows.end(), more.begin(), more.end());
    QWidget owner;
    std::vector<std::string> unpainted;
    for (const TCaptionWindow& entry : windows) {
        SCOPED_TRACE(entry.Name);
        TWindowContext context{&tree, &map, &lines};
        lines.Clear();
        std::unique_ptr<QWidget> window = entry.Create(&owner, context);
        window->show();
        QApplication::processEvents();
        window->grab();
        for (TOpaquePaintBox* box : window->findChildren<TOpaquePaintBox*>()) {
            if (!box->isVisibleTo(window.get()) || !box->Opaque() || box->width() <= 0 || box->height() <= 0)
                continue;
            const int left = ardtest::UnpaintedPixels(box);
            if (left > 0)
                unpainted.push_back(entry.Name + ": " +
                                    (box->objectName().isEmpty() ? std::string(box->metaObject()->className())
                                                                 : box->objectName().toStdString()) +
                                    " " + std::to_string(box->width()) + " x " +
                                    std::to_string(box->height()) + " leaves " + std::to_string(left) +
                                    " pixels");
        }
        window->hide();
    }
    std::string report;
    for (const std::string& line : unpainted)
        report += line + "\n";
    EXPECT_TRUE(unpainted.empty()) << report;
}

} // namespace
