/*
 * Builds the page that edits one monster record and keeps its controls and the record in step. The
 * constructor creates the controls and binds them to fields of Entry(); LoadEntry runs the other
 * way, from record to controls, and UpdateControls greys out what the record makes irrelevant. The
 * picture takes two steps: LoadMonsterGraphic reads the file into Sheet, DrawMonster composes
 * Sheet onto Board, and painting just copies Board. The action commands change the record's
 * Actions first, then rebuild the list from it and call Modified().
 */
#include "ED_Monster.h"

#include "Clipboard.h"
#include "CodePage.h"
#include "DialEdit.h"
#include "ED_FormParts.h"
#include "ED_MonsterAct.h"
#include "ED_PageParts.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ListControls.h"
#include "PaintBoxes.h"
#include "PickerProtocol.h"
#include "ProjMaterials.h"
#include "SelMonster.h"
#include "TD_DataBase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

// Handed by reference to the base page's constructor; as a global it outlives the page object.
TDataListPosition EDMonsterListPosition;

namespace {

void PlaceMonsterPicker(QWidget* Form)
{
    // Client coordinates of the owner. BitBtn1Click passes this function on, so the picker is
    // placed by whoever opens it.
    MoveToOwnerClientPos(Form, 296, 44);
}

} // namespace

TFormEDMonster::TFormEDMonster(QWidget* Owner)
    : TDataListPage(Owner, *DbMonster, ClipboardNumber, EDMonsterListPosition)
{
    setObjectName(QStringLiteral("FormEDMonster"));
    Sheet.AutoSize = true;
    Sheet.Transparent = true;

    OverEdit1 = AddNameEdit(this, 196, 8, 180);
    auto* picture = AddGroupBox(this, tr("Picture"), 196, 52, 204, 200);
    MonsterArea = new TOpaquePaintBox(picture);
    MonsterArea->setObjectName(QStringLiteral("MonsterArea"));
    // The same two constants size Board in DrawMonster, so the board drawn at (0, 0) covers the
    // area exactly.
    MonsterArea->setGeometry(4, 18, AreaWidth, AreaHeight);
    BitBtn1 = AddButton(picture, tr("Choose..."), 4, 166, 80);
    CheckBox3 = AddCheckBox(picture, tr("Translucent"), 94, 168, 106);

    auto* parameters = AddGroupBox(this, tr("Parameters"), 406, 8, 192, 148);
    DialEdit1 = AddDialEdit(parameters, tr("Max HP:"), 10, 18, 1, 9999, 80);
    DialEdit2 = AddDialEdit(parameters, tr("Max MP:"), 100, 18, 0, 9999, 80);
    DialEdit3 = AddDialEdit(parameters, tr("Attack:"), 10, 60, 1, 999, 80);
    DialEdit4 = AddDialEdit(parameters, tr("Defence:"), 100, 60, 1, 999, 80);
    DialEdit5 = AddDialEdit(parameters, tr("Mind:"), 10, 102, 1, 999, 80);
    DialEdit6 = AddDialEdit(parameters, tr("Agility:"), 100, 102, 1, 999, 80);

    auto* rewards = AddGroupBox(this, tr("Rewards"), 406, 160, 192, 150);
    DialEdit7 = AddDialEdit(rewards, tr("Experience:"), 10, 18, 0, 999999, 80);
    DialEdit8 = AddDialEdit(rewards, tr("Money:"), 100, 18, 0, 999999, 80);
    ComboBox1 = AddComboBox(rewards, tr("Dropped item:"), 10, 60, 172);
    // The extra first row makes the row number equal to the item id: row 0 is no drop, row 3 is
    // item 3. The change handler and LoadEntry use the number without conversion.
    FillNameCombo(ComboBox1, DbItem, {tr("(None)")});
    // The caption label is kept as well, so that UpdateControls can grey it out together with the
    // edit.
    DialEdit9 = AddDialEdit(rewards, tr("Drop chance:"), 10, 102, 0, 100, 64, &LabelDropChance);
    LabelDropPercent = AddLabel(rewards, QStringLiteral("%"), 78, 122, 20);

    auto* options = AddGroupBox(this, tr("Options"), 196, 258, 204, 98);
    CheckBox1 = AddCheckBox(options, tr("Critical hits"), 10, 20, 100);
    LabelCritical = AddLabel(options, tr("1 in:"), 112, 22, 34);
    DialEdit10 = new TDialEdit(options);
    DialEdit10->setGeometry(146, 20, 52, 22);
    // The value is the N of "1 in N", so it starts at 1 and not at 0.
    DialEdit10->SetMinValue(1);
    DialEdit10->SetMaxValue(100);
    LabelCritical->setBuddy(DialEdit10);
    CheckBox2 = AddCheckBox(options, tr("Attacks often miss"), 10, 46, 190);
    CheckBox4 = AddCheckBox(options, tr("Flying"), 10, 70, 190);

    MarkListBox1 = AddMarkList(this, tr("Condition ranks:"), 604, 8, 157, 150, false);
    FillNameMarks(MarkListBox1, DbStatus);
    MarkListBox2 = AddMarkList(this, tr("Attribute ranks:"), 604, 160, 157, 150, false);
    FillNameMarks(MarkListBox2, DbAttrib);
    AddActionList();

    // Painting does not look at the record. A change that affects the picture must go through
    // DrawMonster, or the old board stays on screen.
    MonsterArea->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { Board.Draw(&Canvas, 0, 0); };
    MonsterArea->OnDblClick = [this](QObject*) { BitBtn1Click(); };
    connect(BitBtn1, &QPushButton::clicked, this, &TFormEDMonster::BitBtn1Click);
    OnNameChange(OverEdit1, NameBytes);
    // These handlers write through Entry() without a null test, so they count on being called only
    // while an entry is current.
    OnDialChange(DialEdit1, [this](int V) { Entry()->MaxHP = V; });
    OnDialChange(DialEdit2, [this](int V) { Entry()->MaxMP = V; });
    OnDialChange(DialEdit3, [this](int V) { Entry()->Attack = V; });
    OnDialChange(DialEdit4, [this](int V) { Entry()->Defence = V; });
    OnDialChange(DialEdit5, [this](int V) { Entry()->Mind = V; });
    OnDialChange(DialEdit6, [this](int V) { Entry()->Agility = V; });
    // Translucency is applied while the board is composed, so a change needs a redraw but no
    // reload of the file.
    OnCheckChange(CheckBox3, [this](bool On) {
        Entry()->Translucent = On;
        DrawMonster();
    });
    OnDialChange(DialEdit7, [this](int V) { Entry()->Experience = V; });
    OnDialChange(DialEdit8, [this](int V) { Entry()->Money = V; });
    OnComboChange(ComboBox1, [this](int V) { Entry()->DropItemId = V; });
    OnDialChange(DialEdit9, [this](int V) { Entry()->DropRate = V; });
    OnCheckChange(CheckBox1, [this](bool On) { Entry()->CriticalHits = On; });
    OnDialChange(DialEdit10, [this](int V) { Entry()->CriticalChance = V; });
    OnCheckChange(CheckBox2, [this](bool On) { Entry()->OftenMisses = On; });
    OnCheckChange(CheckBox4, [this](bool On) { Entry()->Flying = On; });
    OnMarksChange(
        MarkListBox1, [this](int Rows) { Entry()->SetConditionRankCount(Rows); },
        [this](int Id, int Mark) { Entry()->SetConditionRank(Id, Mark); });
    OnMarksChange(
        MarkListBox2, [this](int Rows) { Entry()->SetAttributeRankCount(Rows); },
        [this](int Id, int Mark) { Entry()->SetAttributeRank(Id, Mark); });
    // Comes last: LoadEntry and UpdateControls use the controls without null tests, so each
    // control must exist before the base can call them.
    FinishCreate();
}

void TFormEDMonster::AddActionList()
{
    AddLabel(this, tr("Actions:"), 406, 316, 200);
    ListView1 = new TEntryListView(this, {tr("Action"), tr("Condition"), tr("Rating")});
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(406, 333, 355, 140);
    // The three columns fit the list's width, the rating filling what is left.
    ListView1->setColumnWidth(0, 120);
    // 120 + 170 = 290 of the 355 pixels, which leaves at most 65 for the rating.
    ListView1->setColumnWidth(1, 170);
    ListView1->header()->setMinimumSectionSize(40);
    ListView1->ShowsPopupWithoutFocus = true;
    Menu_ActItemEdit =
        ListView1->AddCommand(tr("&Edit..."), QKeySequence(Qt::Key_Return), [this] { EditAction(); });
    Menu_ActItemCut =
        ListView1->AddCommand(tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { CutAction(); });
    Menu_ActItemCopy =
        ListView1->AddCommand(tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CopyAction(); });
    Menu_ActItemPaste =
        ListView1->AddCommand(tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { PasteAction(); });
    Menu_ActItemDelete =
        ListView1->AddCommand(tr("&Delete"), QKeySequence(Qt::Key_Delete), [this] { DeleteAction(); });
    ListView1->OnUpdateMenu = [this] { UpdateActionMenu(); };
}

// The cast is unchecked and holds because the page was constructed over DbMonster. A null
// CurrentEntry stays null, so callers that can run without an entry must test the result.
TTavMonsterItem* TFormEDMonster::Entry() const
{
    return static_cast<TTavMonsterItem*>(CurrentEntry);
}

void TFormEDMonster::LoadEntry()
{
    TTavMonsterItem& m = *Entry();
    SetText(OverEdit1, m.Name);
    DialEdit1->SetValue(m.MaxHP);
    DialEdit2->SetValue(m.MaxMP);
    DialEdit3->SetValue(m.Attack);
    DialEdit4->SetValue(m.Defence);
    DialEdit5->SetValue(m.Mind);
    DialEdit6->SetValue(m.Agility);
    CheckBox3->setChecked(m.Translucent != 0);
    DialEdit7->SetValue(m.Experience);
    DialEdit8->SetValue(m.Money);
    // The box has one row more than there are items. With 10 items it counts 11 rows: id 10 is
    // kept, while id 11 is set to 0 in the record too, not just on screen.
    if (m.DropItemId >= ComboBox1->count())
        m.DropItemId = 0;
    SetComboRow(ComboBox1, m.DropItemId);
    DialEdit9->SetValue(m.DropRate);
    CheckBox1->setChecked(m.CriticalHits != 0);
    DialEdit10->SetValue(m.CriticalChance);
    CheckBox2->setChecked(m.OftenMisses != 0);
    CheckBox4->setChecked(m.Flying != 0);
    // Mark rows count from 0 and ids from 1, hence i + 1 here and in the loop below.
    for (int i = 0; i < MarkListBox1->count(); ++i)
        MarkListBox1->SetMark(i, m.GetConditionRank(i + 1));
    for (int i = 0; i < MarkListBox2->count(); ++i)
        MarkListBox2->SetMark(i, m.GetAttributeRank(i + 1));
    FillActionList();
    LoadMonsterGraphic();
}

void TFormEDMonster::UpdateControls()
{
    // May be null; the dependent controls are then disabled.
    const TTavMonsterItem* m = Entry();
    EnableControls(m && m->DropItemId > 0, {DialEdit9, LabelDropChance, LabelDropPercent});
    EnableControls(m && m->CriticalHits, {DialEdit10, LabelCritical});
}

// ---- picture

void TFormEDMonster::LoadMonsterGraphic()
{
    const TTavMonsterItem* m = Entry();
    // Cleared before the test, so that without an entry the previous monster's picture does not
    // remain.
    Sheet.Clear();
    if (m) {
        Sheet.LoadFromFile(FindMaterialFile(m->GraphicName, "Monster", ImageExtensions), false);
        // Brings the hue into 0 to 359. The remainder keeps its sign in C++, so -30 stays -30,
        // becomes 330 after adding 360 and is left at 330; 390 becomes 30.
        Sheet.ShiftHue(((m->Hue % 360) + 360) % 360);
    }
    DrawMonster();
}

void TFormEDMonster::DrawMonster()
{
    const TTavMonsterItem* m = Entry();
    Board.SetSize(AreaWidth, AreaHeight);
    // The picture's own colour 0 fills the board, so the margin around a small picture matches its
    // background.
    const uint16_t background = Sheet.ColorTable[0];
    for (int y = 0; y < AreaHeight; ++y)
        std::fill_n(Board.ScanLine(y), AreaWidth, background);
    // 160 of 255 is about 63 percent. It is set on each draw, since Sheet is reused from one
    // monster to the next.
    Sheet.Opacity = m && m->Translucent ? 160 : 255;
    // Centres the picture: a 96 x 100 sheet goes to (50, 20). A sheet wider than the area gets a
    // negative offset, such as -30 for 256 pixels, and overhangs both sides equally.
    Board.DrawSheet((AreaWidth - Sheet.Width()) / 2, (AreaHeight - Sheet.Height()) / 2, Sheet.GetRect(),
                    Sheet);
    MonsterArea->update();
}

void TFormEDMonster::BitBtn1Click()
{
    // CurrentEntry is tested first because the arguments after it dereference Entry().
    if (!CurrentEntry || !PickPictureAndValue(FormSelMonster, window(), Entry()->GraphicName, Entry()->Hue,
                                              &TFormSelMonster::Hue, &PlaceMonsterPicker))
        return;
    LoadMonsterGraphic();
    Modified();
}

// ---- actions

void TFormEDMonster::FillActionList(int Row)
{
    // Rows mirror Actions one to one, so a row number is also an action index. The row equal to
    // the number of actions is the empty one, which stands for a new action.
    ListView1->clear();
    const TTavMonsterItem* m = Entry();
    if (!m)
        return;
    for (int i = 0; i < m->Actions.GetCount(); ++i) {
        const TTavMonsterActItem& action = *m->Actions.GetItem(i);
        ListView1->AddRow(
            {MonsterActionText(action), MonsterConditionText(action), QString::number(action.Priority)});
    }
    ListView1->EndRows(Row);
}

void TFormEDMonster::UpdateActionMenu()
{
    const TTavMonsterItem* m = Entry();
    const int row = ListView1->SelectedRow();
    const int count = m ? m->Actions.GetCount() : 0;
    // With 3 actions, rows 0 to 2 are actions and row 3 is the empty row.
    const bool action = m && row >= 0 && row < count;
    const bool room = m && count < MaxMonsterActions;
    // An existing action can be edited even when the monster is full; the empty row needs room for
    // one more.
    Menu_ActItemEdit->setEnabled(m && row >= 0 && (action || room));
    Menu_ActItemCut->setEnabled(action);
    Menu_ActItemCopy->setEnabled(action);
    Menu_ActItemDelete->setEnabled(action);
    // Looks just for the presence of the format. The content is checked by PasteMonsterAction when
    // the command runs.
    Menu_ActItemPaste->setEnabled(m && row >= 0 && room && ClipboardHasBlock(MonsterActionClipboardFormat));
}

void TFormEDMonster::EditAction()
{
    const int row = ListView1->SelectedRow();
    if (!CurrentEntry || row < 0)
        return;
    bool namesChanged = false;
    const int index = EditMonsterAction(window(), Entry()->Actions, row, namesChanged);
    if (index >= 0) {
        FillActionList(index);
        Modified();
    }
    // Switches can be renamed from inside the dialog even if it is then cancelled, so this does
    // not depend on the index.
    if (namesChanged)
        Modified();
}

void TFormEDMonster::CopyAction()
{
    const int row = ListView1->SelectedRow();
    if (CurrentEntry && row >= 0 && row < Entry()->Actions.GetCount())
        Entry()->Actions.GetItem(row)->CopyToClipboard(MonsterActionClipboardFormat);
}

void TFormEDMonster::CutAction()
{
    const int row = ListView1->SelectedRow();
    if (!CurrentEntry || row < 0 || row >= Entry()->Actions.GetCount())
        return;
    // The copy must be made first, while the action still exists. Both calls read the selected row
    // again, and it has not moved in between.
    CopyAction();
    DeleteAction();
}

void TFormEDMonster::PasteAction()
{
    const int row = ListView1->SelectedRow();
    if (!CurrentEntry || row < 0 || Entry()->Actions.GetCount() >= MaxMonsterActions)
        return;
    // A record of its own, so a failed read leaves the monster's list untouched.
    TTavMonsterActItem pasted(0);
    if (!PasteMonsterAction(pasted))
        return;
    // InsertShift takes a position counted from 1: row 0 gives 1, and with 3 actions the empty row
    // 3 gives 4.
    TTavMonsterAct& actions = Entry()->Actions;
    // Inserted before the selected row; above the empty row it becomes the last action.
    TTavMonsterActItem* action = actions.InsertShift(std::min(row, actions.GetCount()) + 1);
    action->Assign(pasted);
    FillActionList(actions.IndexOf(action));
    Modified();
}

void TFormEDMonster::DeleteAction()
{
    const int row = ListView1->SelectedRow();
    // The row is not range-checked here; RemoveEntryAt's result decides whether anything is
    // refreshed.
    if (!CurrentEntry || !RemoveEntryAt(Entry()->Actions, row))
        return;
    // The same row now holds the action that followed. After the last action is deleted, it is the
    // empty row.
    FillActionList(row);
    Modified();
}
