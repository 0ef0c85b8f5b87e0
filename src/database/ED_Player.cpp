/*
 * Lets the user edit one hero of the database, from names and levels to graphics, parameter
 * curves, equipment, learned skills and ranks. The constructor builds the controls and ties their
 * changes to the record that Entry() returns. LoadEntry goes the other way and copies a record
 * into the controls, while UpdateControls refreshes what depends on other fields. Pictures are
 * loaded into sheets, drawn from there onto boards, and the paint handlers just show the boards,
 * with a timer stepping the walking figure. The equipment boxes rely on Candidates, which holds
 * the item ids behind their rows and must be refilled together with them.
 */
#include "ED_Player.h"

#include "CodePage.h"
#include "DataNames.h"
#include "DialEdit.h"
#include "ED_FormParts.h"
#include "ED_PageParts.h"
#include "ED_PlayerCurves.h"
#include "ED_PlayerExp.h"
#include "ED_PlayerLearning.h"
#include "ED_PlayerParameter.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ListControls.h"
#include "PaintBoxes.h"
#include "PickerProtocol.h"
#include "ProjMaterials.h"
#include "SelPictures.h"
#include "TD_DataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

// A global and not a member, so it outlives the page object that is constructed with it.
TDataListPosition EDPlayerListPosition;

namespace {

// PaintParameter draws a level two pixels wide, so 100 pixels hold levels 1 to 50.
constexpr int GraphWidth = 100;
// One row more than GraphBase, so the columns end above a black bottom row.
constexpr int GraphHeight = 55;
// The graph's value rows end here; values at or above 54 x divisor fill the column.
constexpr int GraphBase = 54;

// Value units per pixel row of the page's small graphs.
int GraphDivisor(int Kind)
{
    // With 54 rows a column is full at 648 for HP and MP (kinds 0 and 1), at 162 for attack and
    // defence (2 and 3) and at 324 for mind and agility (4 and 5).
    return Kind <= 1 ? 12 : Kind <= 3 ? 3 : 6;
}

void PlaceGraphicPicker(QWidget* Form)
{
    MoveToOwnerClientPos(Form, 180, 44);
}

} // namespace

// DbPlayer is dereferenced here, so the hero catalog must exist before the page is created.
// Controls are built and filled first, their change handlers are attached next and FinishCreate
// comes last, so the fills in this constructor reach none of those handlers.
TFormEDPlayer::TFormEDPlayer(QWidget* Owner)
    : TDataListPage(Owner, *DbPlayer, ClipboardNumber, EDPlayerListPosition)
{
    setObjectName(QStringLiteral("FormEDPlayer"));
    WalkingSheet.SetSize(WalkingSheetWidth, WalkingSheetHeight);
    WalkingSheet.Transparent = true;
    FaceSheet.SetSize(FaceSize, FaceSize);

    OverEdit1 = AddNameEdit(this, 196, 8, 96);
    OverEdit2 = AddTextEdit(this, tr("Title:"), 300, 8, 96);
    AddGraphics();
    DialEdit1 = AddDialEdit(this, tr("Initial level:"), 196, 204, 1, 50, 64);
    DialEdit2 = AddDialEdit(this, tr("Max level:"), 300, 204, 1, 50, 64);
    CheckBox2 = AddCheckBox(this, tr("Critical hits"), 196, 267, 100);
    DialEdit3 = AddDialEdit(this, tr("Chance 1 in:"), 300, 248, 1, 100, 64, &Label6);
    auto* options = AddGroupBox(this, tr("Options"), 196, 292, 200, 106);
    CheckBox3 = AddCheckBox(options, tr("Two weapons"), 10, 18, 185);
    CheckBox4 = AddCheckBox(options, tr("Fixed equipment"), 10, 40, 185);
    CheckBox5 = AddCheckBox(options, tr("AI control"), 10, 62, 185);
    CheckBox6 = AddCheckBox(options, tr("Strong defence"), 10, 84, 185);
    CheckBox7 = AddCheckBox(this, tr("Own battle command"), 196, 404, 200);
    // With an empty caption the edit starts at 426 itself, right under the check box that enables
    // it.
    OverEdit3 = AddTextEdit(this, QString(), 196, 426, 200);
    AddParameters();
    AddEquipment();
    AddLearnedSkills();
    MarkListBox1 = AddMarkList(this, tr("Condition ranks:"), 614, 256, 147, 105, false);
    FillNameMarks(MarkListBox1, DbStatus);
    MarkListBox2 = AddMarkList(this, tr("Attribute ranks:"), 614, 366, 147, 107, false);
    FillNameMarks(MarkListBox2, DbAttrib);

    OnNameChange(OverEdit1, NameBytes);
    OnTextChange(OverEdit2, NameBytes, [this](const std::string& S) { Entry()->Title = S; });
    OnCheckChange(CheckBox1, [this](bool On) {
        Entry()->Translucent = On;
        // Redrawn at once, without waiting for the next timer step.
        DrawWalking();
    });
    OnDialChange(DialEdit1, [this](int V) {
        Entry()->InitialLevel = V;
        // Each level dial limits the other: an initial level of 20 makes 20 the lowest maximum
        // level that can be set.
        DialEdit2->SetMinValue(V);
        // The "Now" figures are taken at the initial level, so they change with it. The maximum
        // level enters neither figures nor curves, and its handler repaints nothing.
        RepaintGraphs();
    });
    OnDialChange(DialEdit2, [this](int V) {
        Entry()->MaxLevel = V;
        DialEdit1->SetMaxValue(V);
    });
    OnCheckChange(CheckBox2, [this](bool On) { Entry()->CriticalHits = On; });
    OnDialChange(DialEdit3, [this](int V) { Entry()->CriticalChance = V; });
    OnCheckChange(CheckBox3, [this](bool On) {
        Entry()->TwoWeapons = On;
        // The second box changes between shields and weapons, so the choices are gathered again.
        FillEquipmentCombos();
    });
    OnCheckChange(CheckBox4, [this](bool On) { Entry()->FixedEquipment = On; });
    OnCheckChange(CheckBox5, [this](bool On) { Entry()->AIControl = On; });
    OnCheckChange(CheckBox6, [this](bool On) { Entry()->StrongDefence = On; });
    // The slot number is captured by value, so each box reports its own slot to the shared
    // handler.
    for (int slot = 0; slot < EquipmentSlots; ++slot)
        connect(EquipmentCombo[size_t(slot)], &QComboBox::currentIndexChanged, this,
                [this, slot](int Row) { EquipmentChange(slot, Row); });
    // The record counts animations from 1 and the box counts rows from 0. LoadEntry does the
    // reverse.
    OnComboChange(ComboBox6, [this](int V) { Entry()->UnarmedAnimation = V + 1; });
    OnCheckChange(CheckBox7, [this](bool On) { Entry()->CustomCommand = On; });
    OnTextChange(OverEdit3, CommandNameBytes,
                 [this](const std::string& S) { Entry()->CustomCommandName = S; });
    OnMarksChange(
        MarkListBox1, [this](int Rows) { Entry()->SetConditionRankCount(Rows); },
        [this](int Id, int Mark) { Entry()->SetConditionRank(Id, Mark); });
    OnMarksChange(
        MarkListBox2, [this](int Rows) { Entry()->SetAttributeRankCount(Rows); },
        [this](int Id, int Mark) { Entry()->SetAttributeRank(Id, Mark); });
    connect(Button1, &QPushButton::clicked, this, &TFormEDPlayer::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormEDPlayer::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormEDPlayer::Button3Click);

    // Five steps a second. The timer is started by showEvent and stopped by hideEvent, so a hidden
    // page does not animate.
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &TFormEDPlayer::Timer1Timer);
    FinishCreate();
}

void TFormEDPlayer::AddGraphics()
{
    auto* walking = AddGroupBox(this, tr("Walking"), 196, 52, 100, 146);
    ScrollFrame1 = NewFixedClientFrame(walking, 20, 18, 56, 64);
    ScrollFrame1->setObjectName(QStringLiteral("ScrollFrame1"));
    Button1 = AddButton(walking, tr("Choose..."), 10, 90, 80);
    CheckBox1 = AddCheckBox(walking, tr("Translucent"), 4, 120, 94);
    auto* face = AddGroupBox(this, tr("Face"), 300, 52, 96, 146);
    ScrollFrame2 = NewFixedClientFrame(face, 2, 18, 88, 88);
    ScrollFrame2->setObjectName(QStringLiteral("ScrollFrame2"));
    Button2 = AddButton(face, tr("Choose..."), 8, 114, 80);
    // The handler copies a finished board. DrawWalking must have prepared it and then asked the
    // viewport to update.
    ScrollFrame1->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        WalkingBoard.Draw(&Canvas, 0, 0);
    };
    // The board is 96 pixels square and the frame shows 88, so the offset of -4 cuts four pixels
    // off every side.
    ScrollFrame2->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        FaceBoard.Draw(&Canvas, -4, -4);
    };
    ScrollFrame1->OnDblClick = [this](QObject*) { Button1Click(); };
    ScrollFrame2->OnDblClick = [this](QObject*) { Button2Click(); };
}

void TFormEDPlayer::AddParameters()
{
    const QString captions[6] = {tr("Max HP"),  tr("Max MP"), tr("Attack"),
                                 tr("Defence"), tr("Mind"),   tr("Agility")};
    for (int k = 0; k < 6; ++k) {
        // Two columns and three rows in the order of the captions: k = 3 (Defence) lands at x =
        // 508, y = 83.
        const int x = 402 + 106 * (k % 2);
        const int y = 8 + 75 * (k / 2);
        AddLabel(this, captions[k], x, y, GraphWidth);
        auto* graph = new TOpaquePaintBox(this);
        graph->setObjectName(QStringLiteral("Parameter%1").arg(k + 1));
        graph->setGeometry(x, y + 17, GraphWidth, GraphHeight);
        // Focus by Tab or click is needed for the keys that eventFilter handles.
        graph->setFocusPolicy(Qt::StrongFocus);
        graph->OnPaint = [this, k, graph](QObject*, QPainter& Canvas, const QRect&) {
            PaintParameter(k, Canvas, graph->hasFocus());
        };
        graph->OnDblClick = [this, k](QObject*) { EditParameters(k); };
        graph->installEventFilter(this);
        Parameter[size_t(k)] = graph;
    }
    Button3 = AddButton(this, tr("Experience curve..."), 402, 236, 206);
    Panel2 = AddLabel(this, QString(), 402, 264, 206, 34);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setWordWrap(true);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
}

void TFormEDPlayer::AddEquipment()
{
    const QString captions[EquipmentSlots] = {tr("Weapon:"), tr("Shield:"), tr("Armour:"), tr("Helmet:"),
                                              tr("Accessory:")};
    for (int slot = 0; slot < EquipmentSlots; ++slot) {
        QLabel* label = nullptr;
        EquipmentCombo[size_t(slot)] = AddComboBox(this, captions[slot], 614, 8 + 40 * slot, 147, {}, &label);
        EquipmentCombo[size_t(slot)]->setObjectName(QStringLiteral("ComboBox%1").arg(slot + 1));
        // Kept because UpdateControls changes this caption between shield and weapon.
        if (slot == 1)
            Label2 = label;
    }
    ComboBox6 = AddComboBox(this, tr("Unarmed attack:"), 614, 212, 147);
    FillNameCombo(ComboBox6, DbAnimation);
}

void TFormEDPlayer::AddLearnedSkills()
{
    AddLabel(this, tr("Learned skills:"), 402, 302, 206);
    ListView1 = new TEntryListView(this, {tr("Level"), tr("Skill")});
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(402, 319, 206, 154);
    ListView1->setColumnWidth(0, 56);
    // Added first, which makes it the default command that a double click and the keypad's Enter
    // run.
    Menu_LearningItemEdit = ListView1->AddCommand(tr("&Edit..."), QKeySequence(Qt::Key_Return),
                                                  [this] { EditLearnedSkillRow(); });
    Menu_LearningItemDelete = ListView1->AddCommand(tr("&Delete"), QKeySequence(Qt::Key_Delete),
                                                    [this] { DeleteLearnedSkillRow(); });
    // The row after the last entry is the empty one, where Edit stands for adding. With three
    // entries, rows 0 to 2 allow both commands and row 3 allows Edit alone, as long as the count
    // is below MaxLearnedSkills.
    ListView1->OnUpdateMenu = [this] {
        const TTavPlayerItem* hero = Entry();
        const int row = ListView1->SelectedRow();
        const int count = hero ? hero->LearnedSkills.GetCount() : 0;
        const bool entry = hero && row >= 0 && row < count;
        Menu_LearningItemEdit->setEnabled(hero && row >= 0 && (entry || count < MaxLearnedSkills));
        Menu_LearningItemDelete->setEnabled(entry);
    };
}

// The cast relies on the base page having been constructed on DbPlayer, so that CurrentEntry is a
// hero. The result can be null; LoadEntry dereferences it without a test and so needs a current
// entry.
TTavPlayerItem* TFormEDPlayer::Entry() const
{
    return static_cast<TTavPlayerItem*>(CurrentEntry);
}

void TFormEDPlayer::LoadEntry()
{
    TTavPlayerItem& h = *Entry();
    SetText(OverEdit1, h.Name);
    SetText(OverEdit2, h.Title);
    CheckBox1->setChecked(h.Translucent != 0);
    // The pair of levels limits each other; the wide bounds first, so neither value is cut.
    DialEdit1->SetMaxValue(50);
    DialEdit2->SetMinValue(1);
    DialEdit1->SetValue(h.InitialLevel);
    DialEdit2->SetValue(h.MaxLevel);
    // The dials limit each other once both values are in. Levels 10 and 30 leave the first dial 1
    // to 30 and the second 10 to 50.
    DialEdit1->SetMaxValue(h.MaxLevel);
    DialEdit2->SetMinValue(h.InitialLevel);
    CheckBox2->setChecked(h.CriticalHits != 0);
    DialEdit3->SetValue(h.CriticalChance);
    CheckBox3->setChecked(h.TwoWeapons != 0);
    CheckBox4->setChecked(h.FixedEquipment != 0);
    CheckBox5->setChecked(h.AIControl != 0);
    CheckBox6->setChecked(h.StrongDefence != 0);
    RepaintGraphs();
    // Changes the record itself: with 10 animations a stored 12 becomes 1, which is row 0. A value
    // below 1 is kept and shows as no choice, because SetComboRow turns a negative row into -1.
    if (h.UnarmedAnimation > ComboBox6->count())
        h.UnarmedAnimation = 1;
    SetComboRow(ComboBox6, h.UnarmedAnimation - 1);
    CheckBox7->setChecked(h.CustomCommand != 0);
    SetText(OverEdit3, h.CustomCommandName);
    // Row i stands for id i + 1, since the lists were filled in catalog order and ids count from
    // 1.
    for (int i = 0; i < MarkListBox1->count(); ++i)
        MarkListBox1->SetMark(i, h.GetConditionRank(i + 1));
    for (int i = 0; i < MarkListBox2->count(); ++i)
        MarkListBox2->SetMark(i, h.GetAttributeRank(i + 1));
    FillEquipmentCombos();
    FillLearnedSkills();
    LoadHeroGraphics();
    // LoadHeroGraphics has already drawn the figure at the old step. Drawing again from step 0
    // starts every hero at the same frame.
    WalkCount = 0;
    DrawWalking();
}

// Works without a hero too: the figures show 0, the dependent fields are disabled and the caption
// falls back to the shield.
void TFormEDPlayer::UpdateControls()
{
    const TTavPlayerItem* h = Entry();
    Panel2->setText(QString::asprintf("Standart=%d; Additional=%d; Corrected=%d", h ? h->ExpBase : 0,
                                      h ? h->ExpAdditional : 0, h ? h->ExpCorrection : 0));
    EnableControls(h && h->CriticalHits, {DialEdit3, Label6});
    EnableControls(h && h->CustomCommand, {OverEdit3});
    Label2->setText(h && h->TwoWeapons ? tr("Weapon:") : tr("Shield:"));
}

// ---- equipment

void TFormEDPlayer::FillEquipmentCombos()
{
    const TTavPlayerItem* h = Entry();
    if (!h)
        return;
    const TEquipmentChoices choices = HeroEquipmentChoices(h->Id, h->TwoWeapons);
    for (int slot = 0; slot < EquipmentSlots; ++slot) {
        // Stored for EquipmentChange, which turns a row back into an item id through this list.
        // Box and list must come from the same choices, or a row would pick the wrong item.
        Candidates[size_t(slot)] = choices[size_t(slot)];
        // Refilling is no choice of the user's.
        FillEquipmentCombo(EquipmentCombo[size_t(slot)], Candidates[size_t(slot)], h->GetEquipment(slot));
    }
}

void TFormEDPlayer::EquipmentChange(int Slot, int Row)
{
    const auto& list = Candidates[size_t(Slot)];
    // Qt reports row -1 when a box has no choice, and that must not index the list.
    if (Row < 0 || size_t(Row) >= list.size())
        return;
    Edited([&] {
        TTavPlayerItem& h = *Entry();
        // Stored before the two-hand rule is asked, because the rule judges both hands as they are
        // after the change.
        h.SetEquipment(Slot, list[size_t(Row)]);
        // A two-handed weapon leaves the other hand empty.
        if (TwoHandRuleEmptiesOtherHand(Slot, h.GetEquipment(0), h.GetEquipment(1))) {
            // The rule can be true for slots 0 and 1 alone, so this gives the other hand and stays
            // in range.
            const int other = 1 - Slot;
            h.SetEquipment(other, 0);
            // Without the blocker, emptying the other box would call EquipmentChange again for
            // that slot.
            const QSignalBlocker blocker(EquipmentCombo[size_t(other)]);
            EquipmentCombo[size_t(other)]->setCurrentIndex(0);
        }
    });
    // Equipped items count in the "Now" figures, so these are drawn again.
    RepaintGraphs();
}

// ---- parameter graphs

int TFormEDPlayer::ParameterNow(int Kind) const
{
    const TTavPlayerItem* h = Entry();
    if (!h)
        return 0;
    int value = h->GetParameter(Kind, h->InitialLevel);
    // HP and MP take no item changes. Kinds 2 to 5 map to changes[0] to changes[3]: an attack of
    // 40 with a weapon of +15 shows 55. A slot whose id finds no item adds nothing.
    if (Kind >= 2 && Kind <= 5 && DbItem)
        for (int slot = 0; slot < EquipmentSlots; ++slot)
            if (const TTavItemItem* item = DbItem->GetById(h->GetEquipment(slot))) {
                const int32_t changes[4] = {item->AttackChange, item->DefenceChange, item->MindChange,
                                            item->AgilityChange};
                value += changes[Kind - 2];
            }
    return value;
}

void TFormEDPlayer::PaintParameter(int Kind, QPainter& Canvas, bool Focused) const
{
    const TTavPlayerItem* h = Entry();
    Canvas.fillRect(0, 0, GraphWidth, GraphHeight, Qt::black);
    if (!h)
        return;
    const int d = GraphDivisor(Kind);
    const QColor colour = PlayerParameterColor(Kind);
    for (int level = 1; level <= PlayerLevels; ++level) {
        // For an attack of 90 at level 10 the divisor is 3, so the column is 30 rows high, starts
        // at row 24 and covers x 18 and 19. The lower limit of 0 keeps the column inside the graph
        // for large values.
        const int top = std::max(0, GraphBase - h->GetParameter(Kind, level) / d);
        Canvas.fillRect(QRect(2 * level - 2, top, 2, GraphBase - top), colour);
    }
    if (Focused) {
        Canvas.setPen(QPen(Qt::white, 1, Qt::DotLine));
        Canvas.setBrush(Qt::NoBrush);
        Canvas.drawRect(1, 1, GraphWidth - 3, GraphHeight - 3);
    }
    Canvas.setPen(Qt::white);
    Canvas.drawText(QRect(2, 2, GraphWidth - 4, GraphHeight - 4), Qt::AlignLeft | Qt::AlignTop,
                    QStringLiteral("Now:%1").arg(ParameterNow(Kind)));
}

void TFormEDPlayer::RepaintGraphs()
{
    // update() queues a paint and does not draw at once, so several calls during one change end in
    // a single repaint.
    for (TOpaquePaintBox* graph : Parameter)
        graph->update();
}

bool TFormEDPlayer::eventFilter(QObject* Watched, QEvent* Event)
{
    const auto found = std::find(Parameter.begin(), Parameter.end(), Watched);
    if (found != Parameter.end()) {
        // The position in Parameter is the parameter kind, the same number the paint and
        // double-click handlers captured.
        const int kind = int(found - Parameter.begin());
        switch (Event->type()) {
        case QEvent::FocusIn:
        // The dotted focus frame is part of the painting, so gaining or losing the focus needs a
        // repaint.
        case QEvent::FocusOut:
            (*found)->update();
            break;
        // Sets the focus without consuming the press, which still goes on to the base filter.
        case QEvent::MouseButtonPress:
            (*found)->setFocus(Qt::MouseFocusReason);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(Event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                EditParameters(kind);
                // The key ends here, so it does not also act as a key of the page.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return TDataListPage::eventFilter(Watched, Event);
}

void TFormEDPlayer::EditParameters(int Kind)
{
    // A false result is taken as no change and skips both the report and the repaint.
    if (!CurrentEntry || !EditPlayerParameters(window(), *Entry(), Kind))
        return;
    Modified();
    RepaintGraphs();
}

void TFormEDPlayer::Button3Click()
{
    // Experience is not part of the six graphs, so nothing is repainted here.
    if (CurrentEntry && EditPlayerExp(window(), *Entry()))
        Modified();
}

// ---- graphics

void TFormEDPlayer::Button1Click()
{
    if (!CurrentEntry ||
        !PickPictureAndValue(FormSelChar, window(), Entry()->CharSetName, Entry()->CharSetIndex,
                             &TFormSelChar::Index, &PlaceGraphicPicker))
        return;
    // The picker has already written the new name and index into the record, and the sheets are
    // loaded from there.
    LoadHeroGraphics();
    WalkCount = 0;
    DrawWalking();
    Modified();
}

void TFormEDPlayer::Button2Click()
{
    if (!CurrentEntry || !PickPictureAndValue(FormSelFace, window(), Entry()->FaceName, Entry()->FaceIndex,
                                              &TFormSelFace::Index, &PlaceGraphicPicker))
        return;
    LoadHeroGraphics();
    Modified();
}

void TFormEDPlayer::LoadHeroGraphics()
{
    const TTavPlayerItem* h = Entry();
    if (!h)
        return;
    // An index outside the picture's blocks shows nothing.
    WalkingSheet.Clear();
    // Blocks are counted four to a row, two rows in all: index 6 is column 2 of row 1.
    if (h->CharSetIndex >= 0 && h->CharSetIndex < 8)
        WalkingSheet.LoadFromFileAt(
            FindMaterialFile(h->CharSetName, "CharSet", ImageExtensions),
            TPoint{(h->CharSetIndex % 4) * WalkingSheetWidth, (h->CharSetIndex / 4) * WalkingSheetHeight},
            false);
    FaceSheet.Clear();
    // The same count with four rows of faces: index 9 is column 1 of row 2. Other indexes leave
    // the sheet as Clear left it.
    if (h->FaceIndex >= 0 && h->FaceIndex < 16)
        FaceSheet.LoadFromFileAt(FindMaterialFile(h->FaceName, "FaceSet", ImageExtensions),
                                 TPoint{(h->FaceIndex % 4) * FaceSize, (h->FaceIndex / 4) * FaceSize}, false);
    DrawWalking();
    DrawFace();
}

void TFormEDPlayer::showEvent(QShowEvent* Event)
{
    TDataListPage::showEvent(Event);
    Timer1.start();
}

void TFormEDPlayer::hideEvent(QHideEvent* Event)
{
    // The timer stops with the page, and WalkCount keeps its value, so the walk goes on from the
    // same step when the page is shown again.
    TDataListPage::hideEvent(Event);
    Timer1.stop();
}

void TFormEDPlayer::Timer1Timer()
{
    ++WalkCount;
    DrawWalking();
}

void TFormEDPlayer::DrawWalking()
{
    // Pixel offsets into the sheet, not cell numbers. The steps go middle, left, middle, right,
    // one per tick, and the row changes every 16 ticks, about 3.2 seconds. A WalkCount of 17 gives
    // columns[1] = 0 and rows[1] = 96.
    static const int columns[4] = {24, 0, 24, 48};
    static const int rows[4] = {64, 96, 0, 32};
    const TTavPlayerItem* h = Entry();
    WalkingBoard.SetSize(56, 64);
    // The sheet is drawn with transparency, so the board is first filled with the sheet's own
    // colour 0, which then shows around the figure.
    const uint16_t background = WalkingSheet.ColorTable[0];
    for (int y = 0; y < 64; ++y)
        std::fill_n(WalkingBoard.ScanLine(y), 56, background);
    WalkingSheet.Opacity = h && h->Translucent ? 160 : 255;
    // One cell of 24 by 32 is doubled to 48 by 64 and centred in the 56 pixel wide board, with 4
    // pixels free on either side.
    WalkingBoard.StretchDrawSheet(Bounds(4, 0, 48, 64), WalkingSheet,
                                  Bounds(columns[WalkCount % 4], rows[(WalkCount / 16) % 4], 24, 32));
    ScrollFrame1->viewport()->update();
}

void TFormEDPlayer::DrawFace()
{
    FaceBoard.SetSize(96, 96);
    // The whole sheet is stretched to the board's 96 pixels, the size the -4 offset in the paint
    // handler is made for.
    FaceBoard.StretchDrawSheet(Bounds(0, 0, 96, 96), FaceSheet, FaceSheet.GetRect());
    ScrollFrame2->viewport()->update();
}

// ---- learned skills

void TFormEDPlayer::FillLearnedSkills(int Row)
{
    // Cleared before the test for a hero, so that without one the list is left empty, even without
    // the row for adding.
    ListView1->clear();
    const TTavPlayerItem* h = Entry();
    if (!h)
        return;
    const TTavPlayerLearning& list = h->LearnedSkills;
    for (int i = 0; i < list.GetCount(); ++i) {
        const TTavPlayerLearningItem* entry = list.GetItem(i);
        ListView1->AddRow(
            {QString::asprintf("L %2d", entry->Level), CodePageToUnicode(GetSkillName(entry->SkillId))});
    }
    // A negative Row selects nothing and leaves the focus where it is. Any other Row is limited to
    // the rows, selected, and the list takes the focus.
    ListView1->EndRows(Row);
}

void TFormEDPlayer::EditLearnedSkillRow()
{
    const int row = ListView1->SelectedRow();
    if (!CurrentEntry || row < 0)
        return;
    // The index that comes back, and not the edited row, is selected after the refill. A negative
    // one leaves the list alone and reports no change.
    const int index = EditLearnedSkill(window(), *Entry(), row);
    if (index < 0)
        return;
    FillLearnedSkills(index);
    Modified();
}

void TFormEDPlayer::DeleteLearnedSkillRow()
{
    const int row = ListView1->SelectedRow();
    // RemoveEntryAt refuses the empty last row and a missing selection, so neither counts as a
    // change.
    if (!CurrentEntry || !RemoveEntryAt(Entry()->LearnedSkills, row))
        return;
    // The entries below have moved up, so the same row now selects the next entry: after row 1 of
    // three is deleted, the former row 2 is selected. After the last entry it is the empty row.
    FillLearnedSkills(row);
    Modified();
}
