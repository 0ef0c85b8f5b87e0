// The monster groups page of the database window: a group's name, its members placed on the
// battle view over the battle test backdrop (dragged with the mouse, aligned, named from the
// members), the terrains it appears on, and its battle event pages with their start conditions
// and command lists. The battle test of the group is opened from here.
#pragma once

#include "ED_DataBasePage.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QTabBar;
class TDashBox;
class TEvCmdListEditor;
class TFakeGroupBox;
class TImageButton;
class TMobileHint;
class TScrollFrame;
class TTavBattleEventPageItem;
class TTavMonGroupItem;
class TTavMonGroupMonsterItem;
class TTavMonsterItem;

extern TDataListPosition EDMonGroupListPosition;

// The monster of a member; none for an id of 0 or below or one that names no monster.
const TTavMonsterItem* MemberMonster(const TTavMonGroupMonsterItem& Member);

// The automatic name of a group: each monster's name once, in member order, with "x" and the
// number of members of that monster when there is more than one, joined by ","; longer than
// MaxBytes, it is cut (never inside a double-byte character) and ends in "-".
std::string GroupAutoName(const TTavMonGroupItem& Group, int MaxBytes);

class TFormEDMonGroup : public TDataListPage {
    Q_OBJECT
public:
    static constexpr unsigned ClipboardNumber = 578;
    static constexpr unsigned PageClipboardNumber = 565;
    static constexpr int NameBytes = 20;
    static constexpr int MaxMembers = 10;
    static constexpr int MaxPages = 100;
    static constexpr int ViewWidth = 320;
    static constexpr int ViewHeight = 160;
    // Where the battle picker opens in the database window's client area.
    static constexpr int PickerX = 352, PickerY = 88;

    explicit TFormEDMonGroup(QWidget* Owner);
    ~TFormEDMonGroup() override;

    TOverEdit* OverEdit1;
    QPushButton* ButtonAutoName;
    QPushButton* ButtonBattleTest;
    QPushButton* ButtonChangeBackdrop;
    TScrollFrame* MainArea;
    QPushButton* ButtonAdd;
    QPushButton* ButtonDelete;
    QPushButton* ButtonDeleteAll;
    QPushButton* ButtonDress;
    TSmartListBox* MonsterList;
    TMarkListBox* MarkListBox1;
    TFakeGroupBox* GroupBattleEvents;
    TImageButton* ButtonPageNew;
    TImageButton* ButtonPageCopy;
    TImageButton* ButtonPagePaste;
    TImageButton* ButtonPageDelete;
    QTabBar* TabControl1;
    TDashBox* DashBox1;
    TEvCmdListEditor* ScriptList;
    QMenu* PopupMenu1;
    QAction* Menu_Invisible;
    TMobileHint* MobileHint1;

    TVesperSheet BackdropSheet;
    // One sheet per member, in member order.
    std::vector<std::unique_ptr<TVesperSheet>> MemberSheets;
    // The member indexes in drawing order (the last one is drawn on top).
    std::vector<int> DrawOrder;
    TVesperBoard Board;
    int SelectedMember = -1;
    QPoint PressPosition;
    bool Dragging = false;
    QPoint HintPoint;
    QPoint DragPoint;
    // Set while a press or drag in the member view updates the page: the command list texts
    // are then left alone.
    bool ViewOnlyUpdate = false;

    TTavMonGroupItem* Entry() const;
    // The page of the selected tab.
    TTavBattleEventPageItem* CurrentPage() const;
    void UpdateControls() override;
    void RefreshScriptList();

    void ButtonAutoNameClick();
    void ButtonBattleTestClick();
    void ButtonChangeBackdropClick();
    void ButtonAddClick();
    void ButtonDeleteClick();
    void ButtonDeleteAllClick();
    void ButtonDressClick();
    void MarkListBox1DblClick();
    void Menu_InvisibleClick();
    void ButtonPageNewClick();
    void ButtonPageCopyClick();
    void ButtonPagePasteClick();
    void ButtonPageDeleteClick();
    void TabControl1Change();
    void DashBox1Click();

    void LoadMemberPicture(int Index);
    void LoadGroupPictures();
    void SortMembersForDrawing();
    // Places the members side by side on their baseline; moves them only with Write. True when
    // every member already stood there (also for a group without members).
    bool AlignMembers(bool Write);
    // The member's rectangle on the view, from its sheet's size.
    QRect MemberRect(int Index) const;

protected:
    void LoadEntry() override;

private:
    void AddMemberView();
    void AddBattleEvents();
    void MainAreaPaint(QPainter& Canvas);
    void MainAreaMouseDown(Qt::MouseButton Button, QPoint Pos);
    void MainAreaMouseMove(Qt::KeyboardModifiers Shift, QPoint Pos);
    void MainAreaMouseUp(Qt::MouseButton Button, QPoint Pos);
    void PopupMenu1Popup();
    void RebuildPageTabs();
    // Inserts a page after the shown one with its tab and shows it.
    TTavBattleEventPageItem* InsertPage();
    // Runs Update with ViewOnlyUpdate set.
    void ViewOnly(const std::function<void()>& Update);
    TVesperSheet& MemberSheet(int Index);
    // The capture of a press on a member lasts until its release.
    bool FCaptured = false;
    Qt::MouseButton FPressButton = Qt::NoButton;
};
