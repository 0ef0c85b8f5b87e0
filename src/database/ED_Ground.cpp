/*
 * Builds the controls for one terrain record and writes edits straight back into it. The
 * constructor lays out the controls and attaches the change handlers; LoadEntry goes the other
 * way, from the record into the controls. The preview is made in stages: LoadBackdrop reads the
 * picture file into Backdrop, DrawPreview composes it on Board, and painting just copies Board to
 * the screen. The picker button and a double-click on the preview share one handler, which stores
 * the chosen name and runs those stages again.
 */
#include "ED_Ground.h"

#include "DialEdit.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "PaintBoxes.h"
#include "PickerProtocol.h"
#include "ProjMaterials.h"
#include "SelPictures.h"
#include "TD_DataBase.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TDataListPosition EDGroundListPosition;

TFormEDGround::TFormEDGround(QWidget* Owner)
    : TDataListPage(Owner, *DbGround, ClipboardNumber, EDGroundListPosition)
{
    setObjectName(QStringLiteral("FormEDGround"));
    Backdrop.SetSize(BackdropWidth, BackdropHeight);

    OverEdit1 = AddNameEdit(this, 200, 8, 160);
    DialEdit1 = AddDialEdit(this, tr("Damage:"), 380, 8, -10, 10);
    DialEdit2 = AddDialEdit(this, tr("Encounter rate (%):"), 500, 8, 0, 500);
    DialEdit2->SetIncrement(10);

    auto* backdrop = new TFakeGroupBox(this);
    backdrop->setGeometry(200, 56, 340, 290);
    backdrop->SetCaption(tr("Battle backdrop"));
    ScrollFrame1 = NewFixedClientFrame(backdrop, 10, 18, BackdropWidth, 240);
    ScrollFrame1->setObjectName(QStringLiteral("ScrollFrame1"));
    ScrollFrame1->viewport()->installEventFilter(this);
    BitBtn1 = new QPushButton(tr("Choose..."), backdrop);
    BitBtn1->setGeometry(250, 260, 80, 25);

    auto* vehicles = new TFakeGroupBox(this);
    vehicles->setGeometry(550, 56, 210, 120);
    vehicles->SetCaption(tr("Vehicles"));
    CheckBox1 = new QCheckBox(tr("Small ship can pass"), vehicles);
    CheckBox1->setGeometry(10, 18, 190, 20);
    CheckBox2 = new QCheckBox(tr("Big ship can pass"), vehicles);
    CheckBox2->setGeometry(10, 42, 190, 20);
    CheckBox3 = new QCheckBox(tr("Airship can pass"), vehicles);
    CheckBox3->setGeometry(10, 66, 190, 20);
    CheckBox4 = new QCheckBox(tr("Airship can land"), vehicles);
    CheckBox4->setGeometry(10, 90, 190, 20);

    auto* display = new TFakeGroupBox(this);
    display->setGeometry(550, 186, 210, 120);
    display->SetCaption(tr("Characters on this terrain"));
    RadioButton1 = new QRadioButton(tr("Shown normally"), display);
    RadioButton2 = new QRadioButton(tr("Lower third translucent"), display);
    RadioButton3 = new QRadioButton(tr("Lower half translucent"), display);
    RadioButton4 = new QRadioButton(tr("Whole body translucent"), display);
    // Rows are 24 pixels apart, so the four buttons land at y 18, 42, 66 and 90.
    for (int i = 0; QAbstractButton * b : DisplayButtons())
        b->setGeometry(10, 18 + 24 * i++, 190, 20);

    // Painting copies the finished board, so a changed backdrop shows up after DrawPreview has
    // composed it again.
    ScrollFrame1->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { Board.Draw(&Canvas, 0, 0); };
    OnNameChange(OverEdit1, NameBytes);
    OnDialChange(DialEdit1, [this](int V) { Entry()->Damage = V; });
    OnDialChange(DialEdit2, [this](int V) { Entry()->EncounterRate = V; });
    OnCheckChange(CheckBox1, [this](bool On) { Entry()->SmallShipPass = On; });
    OnCheckChange(CheckBox2, [this](bool On) { Entry()->LargeShipPass = On; });
    OnCheckChange(CheckBox3, [this](bool On) { Entry()->AirshipPass = On; });
    OnCheckChange(CheckBox4, [this](bool On) { Entry()->AirshipLand = On; });
    OnRadioChange(DisplayButtons(), [this](int V) { Entry()->CharacterDisplay = uint8_t(V); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormEDGround::BitBtn1Click);
    FinishCreate();
}

// LoadEntry and the change handler both use this list, so its order ties the buttons to the stored
// CharacterDisplay numbers. Reordering it would give existing records another display.
std::vector<QAbstractButton*> TFormEDGround::DisplayButtons() const
{
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
}

// The page is built on DbGround, which is what makes the cast valid. A null CurrentEntry stays
// null.
TTavGroundItem* TFormEDGround::Entry() const
{
    return static_cast<TTavGroundItem*>(CurrentEntry);
}

// Needs a current entry, as Entry() is dereferenced at once.
void TFormEDGround::LoadEntry()
{
    const TTavGroundItem& g = *Entry();
    SetText(OverEdit1, g.Name);
    DialEdit1->SetValue(g.Damage);
    DialEdit2->SetValue(g.EncounterRate);
    CheckBox1->setChecked(g.SmallShipPass != 0);
    CheckBox2->setChecked(g.LargeShipPass != 0);
    CheckBox3->setChecked(g.AirshipPass != 0);
    CheckBox4->setChecked(g.AirshipLand != 0);
    SetRadio(DisplayButtons(), g.CharacterDisplay);
    LoadBackdrop();
}

void TFormEDGround::LoadBackdrop()
{
    // Unlike LoadEntry this accepts a missing entry: the path is then empty and the preview is
    // still redrawn.
    const TTavGroundItem* g = Entry();
    Backdrop.LoadFromFileAt(g ? FindMaterialFile(g->BattleBackName, "Backdrop", ImageExtensions)
                              : std::string(),
                            TPoint{}, false);
    DrawPreview();
}

void TFormEDGround::DrawPreview()
{
    // Rows below the backdrop stay black.
    Board.SetSize(BackdropWidth, 240);
    // Wipes the former picture first, as the backdrop covers just the upper 160 of the board's 240
    // rows.
    Board.Clear();
    Board.DrawSheet(0, 0, Backdrop.GetRect(), Backdrop);
    ScrollFrame1->viewport()->update();
}

void TFormEDGround::BitBtn1Click()
{
    if (!CurrentEntry)
        return;
    std::string chosen;
    // The result goes into a local string, so a cancelled picker leaves the record and the preview
    // as they were.
    const bool ok = RunPicker(
        FormSelBackdrop, window(),
        [this](TFormSelBackdrop& Form) { Form.FileName = Entry()->BattleBackName; },
        [&chosen](TFormSelBackdrop& Form) { chosen = Form.FileName; },
        [](QWidget* Form) { MoveToOwnerClientPos(Form, 180, 44); });
    if (!ok)
        return;
    Entry()->BattleBackName = chosen;
    LoadBackdrop();
    Modified();
}

bool TFormEDGround::eventFilter(QObject* Watched, QEvent* Event)
{
    // A double-click on the preview acts like the button. Returning true ends the event here;
    // other events go on to the base class.
    if (Watched == ScrollFrame1->viewport() && Event->type() == QEvent::MouseButtonDblClick) {
        BitBtn1Click();
        return true;
    }
    return TDataListPage::eventFilter(Watched, Event);
}
