/*
 * Builds the database page for status conditions and ties its controls to the fields of the
 * selected condition. The constructor creates the controls in columns, sorts those that may be
 * locked into lists, reads the colour choices from the system graphic and attaches the handlers.
 * LoadEntry copies a condition into the controls, and UpdateControls uses the lists to lock what
 * does not apply to it. The first row of the list is special: most of its settings are locked,
 * while its name, duration, colour and occurrence rates are not among the controls locked here.
 */
#include "ED_Status.h"

#include "DialEdit.h"
#include "ED_PageParts.h"
#include "FrameControls.h"
#include "ListControls.h"
#include "ProjMaterials.h"
#include "TD_DataBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPalette>

// Lives outside the page and is handed to the base class by reference, so its contents outlast a
// single page object.
TDataListPosition EDStatusListPosition;

namespace {

// A caption with a text edit to its right.
TOverEdit* AddMessage(QWidget* Parent, const QString& Caption, int Y, QLabel*& Label)
{
    // The label ends at x = 160 and the edit starts at 214. The gap holds the 50-pixel name
    // placeholder that the constructor adds to two of the messages. The label is returned through
    // the parameter so that the caller can lock it together with its edit.
    Label = new QLabel(Caption, Parent);
    Label->setGeometry(10, Y + 2, 150, 18);
    auto* edit = new TOverEdit(Parent);
    edit->setGeometry(214, Y, 150, 22);
    Label->setBuddy(edit);
    return edit;
}

} // namespace

// DbStatus is dereferenced for the base class, so the list of conditions must exist before the
// page is created.
TFormEDStatus::TFormEDStatus(QWidget* Owner)
    : TDataListPage(Owner, *DbStatus, ClipboardNumber, EDStatusListPosition)
{
    setObjectName(QStringLiteral("FormEDStatus"));
    // Reused for one caption after another. Each helper call overwrites it, so a caption has to be
    // added to its list before the next call that sets it.
    QLabel* label = nullptr;
    QLabel* label2 = nullptr;

    // Left column: name, kind, colour, priority, restriction, hit rate.
    OverEdit1 = AddNameEdit(this, 196, 8, 180);
    // The row is stored as the kind, and UpdateControls relies on row 1 being the choice that also
    // lasts on the map.
    ComboBox1 =
        AddComboBox(this, tr("Lasts:"), 196, 52, 180, {tr("Only in battle"), tr("In battle and on the map")});
    label = new QLabel(tr("Display colour:"), this);
    label->setGeometry(196, 96, 180, 16);
    ColorPicker1 = new TColorPicker(this);
    ColorPicker1->setObjectName(QStringLiteral("ColorPicker1"));
    ColorPicker1->setGeometry(196, 113, 180, 22);
    label->setBuddy(ColorPicker1);
    DialEdit1 = AddDialEdit(this, tr("Priority:"), 196, 140, 0, 100, 64, &label);
    // FFixedControls collects what is locked for the first condition. The caption goes in beside
    // its edit so that both are greyed together.
    FFixedControls << DialEdit1 << label;
    ComboBox2 = AddComboBox(
        this, tr("Action restriction:"), 196, 184, 180,
        {tr("None"), tr("Cannot act"), tr("Attacks enemies at random"), tr("Attacks allies at random")},
        &label);
    FFixedControls << ComboBox2 << label;
    DialEdit20 = AddDialEdit(this, tr("Hit rate (%):"), 196, 228, 0, 100, 64, &label);
    FFixedControls << DialEdit20 << label;

    // Middle column: occurrence rates and natural recovery.
    auto* rates = AddGroupBox(this, tr("Occurrence rate (%)"), 386, 8, 180, 140);
    // AddRankEdits fills an array, while the page keeps named members, so the five pointers are
    // copied over in order; the handlers below map them to RateA through RateE.
    TDialEdit* rateEdits[5];
    AddRankEdits(rates, rateEdits, 100, 90, 23);
    DialEdit2 = rateEdits[0];
    DialEdit3 = rateEdits[1];
    DialEdit4 = rateEdits[2];
    DialEdit5 = rateEdits[3];
    DialEdit6 = rateEdits[4];
    auto* recovery = AddGroupBox(this, tr("Natural recovery"), 386, 156, 180, 150);
    DialEdit7 = AddDialEdit(recovery, tr("After at least N turns:"), 10, 16, 0, 999);
    DialEdit8 = AddDialEdit(recovery, tr("Chance per turn (%):"), 10, 58, 0, 100);
    DialEdit9 = AddDialEdit(recovery, tr("On physical damage (%):"), 10, 100, 0, 100);
    // Adding the box is enough, since Qt disables the children of a disabled widget.
    FFixedControls << recovery;

    // Right column: halved parameters and blocked skills.
    auto* halve = AddGroupBox(this, tr("Halved"), 576, 8, 185, 112);
    CheckBox1 = AddCheckBox(halve, tr("Attack"), 10, 18, 165);
    CheckBox2 = AddCheckBox(halve, tr("Defence"), 10, 40, 165);
    CheckBox3 = AddCheckBox(halve, tr("Mind"), 10, 62, 165);
    CheckBox4 = AddCheckBox(halve, tr("Agility"), 10, 84, 165);
    FFixedControls << halve;
    auto* block = AddGroupBox(this, tr("Blocked skills"), 576, 128, 185, 178);
    CheckBox6 = AddCheckBox(block, tr("By physical relation"), 10, 18, 165);
    DialEdit10 = AddDialEdit(block, tr("At least:"), 28, 40, 0, 999, 64, &label);
    // The limit has a list of its own because it also depends on the check box above it. It lies
    // inside the block group, so locking that group locks it as well.
    FAttackLimit << DialEdit10 << label;
    CheckBox7 = AddCheckBox(block, tr("By mind relation"), 10, 92, 165);
    DialEdit11 = AddDialEdit(block, tr("At least:"), 28, 114, 0, 999, 64, &label);
    FMindLimit << DialEdit11 << label;
    FFixedControls << block;

    // Messages.
    auto* messages = AddGroupBox(this, tr("Messages"), 196, 312, 370, 162);
    OverEdit2 = AddMessage(messages, tr("An ally is affected:"), 18, label);
    OverEdit3 = AddMessage(messages, tr("An enemy is affected:"), 46, label);
    OverEdit4 = AddMessage(messages, tr("Already affected:"), 74, label);
    label2 = new QLabel(tr("(name)"), messages);
    label2->setGeometry(160, 76, 50, 18);
    FFixedControls << OverEdit4 << label;
    // The placeholders are kept apart from the locked controls because UpdateControls greys them
    // through their palette instead of disabling them.
    FNamePlaceholders << label2;
    OverEdit5 = AddMessage(messages, tr("On the character's turn:"), 102, label);
    label2 = new QLabel(tr("(name)"), messages);
    label2->setGeometry(160, 104, 50, 18);
    FFixedControls << OverEdit5 << label;
    FNamePlaceholders << label2;
    OverEdit6 = AddMessage(messages, tr("On recovery:"), 130, label);

    // HP and MP losses.
    auto* losses = AddGroupBox(this, tr("HP and MP losses"), 576, 312, 185, 162);
    // Creates a caption with two edits beneath it and assigns the edits through the reference
    // parameters. MaxFirst limits the left edit, a percentage or a number of steps; the right one,
    // in points, goes up to 999. The caption is returned for callers that need to lock it.
    auto pair = [&](const QString& Caption, int Y, int MaxFirst, TDialEdit*& First, TDialEdit*& Second) {
        auto* caption = new QLabel(Caption, losses);
        caption->setGeometry(10, Y, 170, 16);
        First = new TDialEdit(losses);
        First->setGeometry(10, Y + 16, 64, 22);
        First->SetMaxValue(MaxFirst);
        Second = new TDialEdit(losses);
        Second->setGeometry(90, Y + 16, 64, 22);
        Second->SetMaxValue(999);
        return caption;
    };
    // The returned caption is dropped here because the losses per turn are locked only along with
    // the whole group. The map losses keep theirs for FMapLosses.
    pair(tr("HP per turn (%, points):"), 16, 100, DialEdit12, DialEdit13);
    label = pair(tr("HP on map (steps, points):"), 52, 100, DialEdit14, DialEdit15);
    FMapLosses << DialEdit14 << DialEdit15 << label;
    pair(tr("MP per turn (%, points):"), 88, 100, DialEdit16, DialEdit17);
    label = pair(tr("MP on map (steps, points):"), 124, 100, DialEdit18, DialEdit19);
    FMapLosses << DialEdit18 << DialEdit19 << label;
    FFixedControls << losses;

    // The size has to cover the points read by FillColours, the furthest of which is x = 144 in
    // row 72. The graphic must be loaded before that call.
    SystemSheet.SetSize(160, 80);
    SystemSheet.LoadFromFileAt(DbSystem ? FindMaterialFile(DbSystem->SystemGraphic, "System", ImageExtensions)
                                        : std::string(),
                               TPoint{}, false);
    // Runs before the picker's OnChange is set, so filling the rows cannot reach the handler that
    // writes to a condition.
    FillColours();

    OnNameChange(OverEdit1, NameBytes);
    OnComboChange(ComboBox1, [this](int V) { Entry()->Kind = uint8_t(V); });
    // Written out by hand, with its own checks: nothing is stored while an entry is being loaded,
    // without an entry, or when no row is selected, in which case the index is -1.
    ColorPicker1->OnChange = [this](QObject*) {
        if (Loading || !CurrentEntry || ColorPicker1->currentIndex() < 0)
            return;
        Entry()->Colour = ColorPicker1->currentIndex();
        Modified();
    };
    OnDialChange(DialEdit1, [this](int V) { Entry()->Priority = V; });
    OnComboChange(ComboBox2, [this](int V) { Entry()->Restriction = uint8_t(V); });
    OnDialChange(DialEdit2, [this](int V) { Entry()->RateA = V; });
    OnDialChange(DialEdit3, [this](int V) { Entry()->RateB = V; });
    OnDialChange(DialEdit4, [this](int V) { Entry()->RateC = V; });
    OnDialChange(DialEdit5, [this](int V) { Entry()->RateD = V; });
    OnDialChange(DialEdit6, [this](int V) { Entry()->RateE = V; });
    OnDialChange(DialEdit7, [this](int V) { Entry()->RecoveryTurns = V; });
    OnDialChange(DialEdit8, [this](int V) { Entry()->RecoveryChance = V; });
    OnDialChange(DialEdit9, [this](int V) { Entry()->ShockRecovery = V; });
    OnCheckChange(CheckBox1, [this](bool On) { Entry()->HalveAttack = On; });
    OnCheckChange(CheckBox2, [this](bool On) { Entry()->HalveDefence = On; });
    OnCheckChange(CheckBox3, [this](bool On) { Entry()->HalveMind = On; });
    OnCheckChange(CheckBox4, [this](bool On) { Entry()->HalveAgility = On; });
    OnDialChange(DialEdit20, [this](int V) { Entry()->HitRate = V; });
    OnCheckChange(CheckBox6, [this](bool On) { Entry()->BlockAttackSkills = On; });
    OnDialChange(DialEdit10, [this](int V) { Entry()->AttackSkillLimit = V; });
    OnCheckChange(CheckBox7, [this](bool On) { Entry()->BlockMindSkills = On; });
    OnDialChange(DialEdit11, [this](int V) { Entry()->MindSkillLimit = V; });
    OnTextChange(OverEdit2, MessageBytes, [this](const std::string& S) { Entry()->AllyMessage = S; });
    OnTextChange(OverEdit3, MessageBytes, [this](const std::string& S) { Entry()->EnemyMessage = S; });
    OnTextChange(OverEdit4, MessageBytes, [this](const std::string& S) { Entry()->AlreadyMessage = S; });
    OnTextChange(OverEdit5, MessageBytes, [this](const std::string& S) { Entry()->TurnMessage = S; });
    OnTextChange(OverEdit6, MessageBytes, [this](const std::string& S) { Entry()->RecoveryMessage = S; });
    OnDialChange(DialEdit12, [this](int V) { Entry()->BattleHPRate = V; });
    OnDialChange(DialEdit13, [this](int V) { Entry()->BattleHPPoints = V; });
    OnDialChange(DialEdit14, [this](int V) { Entry()->MapHPSteps = V; });
    OnDialChange(DialEdit15, [this](int V) { Entry()->MapHPPoints = V; });
    OnDialChange(DialEdit16, [this](int V) { Entry()->BattleMPRate = V; });
    OnDialChange(DialEdit17, [this](int V) { Entry()->BattleMPPoints = V; });
    OnDialChange(DialEdit18, [this](int V) { Entry()->MapMPSteps = V; });
    OnDialChange(DialEdit19, [this](int V) { Entry()->MapMPPoints = V; });
    // Stays last: LoadEntry and UpdateControls use the controls and lists built above, so these
    // must be complete before the base class can call either.
    FinishCreate();
}

TTavStatusItem* TFormEDStatus::Entry() const
{
    // The cast relies on the page being built on the list of conditions. A null CurrentEntry stays
    // null.
    return static_cast<TTavStatusItem*>(CurrentEntry);
}

void TFormEDStatus::FillColours()
{
    // Rows 56 and 72, ten points 16 pixels apart on each: the colours of the system graphic.
    ColorPicker1->clear();
    // Row 56 supplies picker rows 0 to 9 and row 72 rows 10 to 19, so i = 3 in the second pass
    // becomes row 13. A condition stores this row number and not the colour, so the order must not
    // change.
    for (int y : {56, 72})
        for (int i = 0; i < 10; ++i) {
            // A pixel of the sheet is an index into its palette, so the colour takes two lookups.
            // The last point is 9 * 16 = 144.
            const TPaletteEntry& c = SystemSheet.Palette[SystemSheet.ScanLine(y)[i * 16]];
            // Packs red into the lowest byte, then green, then blue: red 255, green 128 and blue 0
            // give 255 + 128 * 256 = 33023. The decimal text of that number is the picker's item.
            const unsigned number = unsigned(c.Red) | unsigned(c.Green) << 8 | unsigned(c.Blue) << 16;
            ColorPicker1->addItem(QString::number(number));
        }
}

// Requires a current entry, as Entry() is dereferenced without a check. It only fills in values;
// which controls are enabled is left to UpdateControls.
void TFormEDStatus::LoadEntry()
{
    const TTavStatusItem& s = *Entry();
    SetText(OverEdit1, s.Name);
    ComboBox1->setCurrentIndex(s.Kind);
    // Colour is a row of the picker, so FillColours must have added the rows before the first
    // load.
    ColorPicker1->setCurrentIndex(s.Colour);
    DialEdit1->SetValue(s.Priority);
    ComboBox2->setCurrentIndex(s.Restriction);
    DialEdit2->SetValue(s.RateA);
    DialEdit3->SetValue(s.RateB);
    DialEdit4->SetValue(s.RateC);
    DialEdit5->SetValue(s.RateD);
    DialEdit6->SetValue(s.RateE);
    DialEdit7->SetValue(s.RecoveryTurns);
    DialEdit8->SetValue(s.RecoveryChance);
    DialEdit9->SetValue(s.ShockRecovery);
    CheckBox1->setChecked(s.HalveAttack != 0);
    CheckBox2->setChecked(s.HalveDefence != 0);
    CheckBox3->setChecked(s.HalveMind != 0);
    CheckBox4->setChecked(s.HalveAgility != 0);
    DialEdit20->SetValue(s.HitRate);
    CheckBox6->setChecked(s.BlockAttackSkills != 0);
    DialEdit10->SetValue(s.AttackSkillLimit);
    CheckBox7->setChecked(s.BlockMindSkills != 0);
    DialEdit11->SetValue(s.MindSkillLimit);
    SetText(OverEdit2, s.AllyMessage);
    SetText(OverEdit3, s.EnemyMessage);
    SetText(OverEdit4, s.AlreadyMessage);
    SetText(OverEdit5, s.TurnMessage);
    SetText(OverEdit6, s.RecoveryMessage);
    DialEdit12->SetValue(s.BattleHPRate);
    DialEdit13->SetValue(s.BattleHPPoints);
    DialEdit14->SetValue(s.MapHPSteps);
    DialEdit15->SetValue(s.MapHPPoints);
    DialEdit16->SetValue(s.BattleMPRate);
    DialEdit17->SetValue(s.BattleMPPoints);
    DialEdit18->SetValue(s.MapMPSteps);
    DialEdit19->SetValue(s.MapMPPoints);
}

void TFormEDStatus::UpdateControls()
{
    const TTavStatusItem* s = Entry();
    // The first condition of the list is the fixed incapacitated state, whatever its id.
    const bool free = DataList->currentRow() != 0 && s;
    EnableControls(free, FFixedControls);
    // These calls follow the one for the fixed controls and narrow it: a limit opens only if its
    // check box is set, and the map losses only for kind 1. A condition of kind 0 thus keeps its
    // losses per turn editable while those on the map are locked.
    EnableControls(free && s->BlockAttackSkills, FAttackLimit);
    EnableControls(free && s->BlockMindSkills, FMindLimit);
    EnableControls(free && s->Kind == 1, FMapLosses);
    const QPalette& palette = QApplication::palette();
    // Both colours come from the application's palette, not from the placeholder's own, which may
    // still hold the grey of an earlier call. The palette is changed as a copy and has to be set
    // again to take effect.
    for (QWidget* placeholder : FNamePlaceholders) {
        QPalette p = placeholder->palette();
        p.setColor(QPalette::WindowText, free ? palette.color(QPalette::WindowText)
                                              : palette.color(QPalette::Disabled, QPalette::WindowText));
        placeholder->setPalette(p);
    }
}
