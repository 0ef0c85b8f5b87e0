/*
 * Builds the database page for skills and ties its controls to the fields of the selected skill.
 * The constructor creates the controls and then attaches handlers that write single fields,
 * LoadEntry copies a skill into the controls, and UpdateControls shows the groups its type needs
 * and words the captions by its scope. Sound and switch are chosen through separate dialogs, and
 * the three message buttons write a ready-made text through the ordinary text handlers.
 * CurrentEntry, kept by the base class, is the skill that all of this works on and may be null.
 */
#include "ED_Skill.h"

#include "AnimationPreview.h"
#include "CodePage.h"
#include "DashBox.h"
#include "DataNames.h"
#include "DialEdit.h"
#include "ED_FormParts.h"
#include "ED_PageParts.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ListControls.h"
#include "PickerProtocol.h"
#include "SelMusic.h"
#include "Slider.h"
#include "TD_DataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// Lives outside the page and is passed to the base class by reference, so its contents outlast a
// single page object.
TDataListPosition EDSkillListPosition;

namespace {

// Vocabulary texts of the four failure messages.
constexpr int FirstFailureText = 24;
// Equals the number of rows in the failure combo. The skill stores the row, not the vocabulary
// number: row 2 shows text 24 + 2 = 26.
constexpr int FailureTexts = 4;

void PlaceSoundPicker(QWidget* Form)
{
    MoveToOwnerClientPos(Form, 360, 48);
}

} // namespace

// The suffix is chosen so that the text fits the 30 bytes of the first message field. An 18-byte
// name takes 2 + 18 + 10 = 30 bytes with a normal suffix, and a 20-byte name, the longest allowed,
// takes 2 + 20 + 8 = 30 with a short one. Lengths are bytes of the code page, not characters. A
// button outside 0 to 2 gives an empty string.
std::string SkillUseMessage(const std::string& Name, int Button)
{
    static const char* const suffixes[3] = {" chanted! ", " was cast!", " was used!"};
    static const char* const shortSuffixes[3] = {" chanted", "was cast", "was used"};
    if (Button < 0 || Button > 2)
        return {};
    const bool longName = Name.size() > TFormEDSkill::LongSuffixNameBytes;
    return ", " + Name + (longName ? shortSuffixes[Button] : suffixes[Button]);
}

// DbSkill is dereferenced for the base class, so the skill list must exist before the page is
// created.
TFormEDSkill::TFormEDSkill(QWidget* Owner)
    : TDataListPage(Owner, *DbSkill, ClipboardNumber, EDSkillListPosition)
{
    setObjectName(QStringLiteral("FormEDSkill"));
    OverEdit1 = AddNameEdit(this, 196, 8, 150);
    OverEdit2 = AddTextEdit(this, tr("Description:"), 354, 8, 272);
    ComboBox1 = AddComboBox(this, tr("Type:"), 634, 8, 127,
                            {tr("Normal"), tr("Teleport"), tr("Escape"), tr("Switch")});
    DialEdit1 = AddDialEdit(this, tr("MP cost:"), 196, 52, 0, 999);

    GroupMessage = AddGroupBox(this, tr("Use message"), 276, 52, 485, 78);
    OverEdit3 = AddTextEdit(GroupMessage, QString(), 10, 20, 212);
    OverEdit4 = AddTextEdit(GroupMessage, QString(), 10, 48, 465);
    Button1 = AddButton(GroupMessage, tr("Chant"), 230, 18, 78);
    Button2 = AddButton(GroupMessage, tr("Cast"), 313, 18, 78);
    Button3 = AddButton(GroupMessage, tr("Use"), 396, 18, 78);

    // Must run before the handlers are attached below, since it creates the combos, edits, check
    // boxes and mark lists that they refer to.
    AddNormalGroup();

    // The following groups occupy the same area as GroupNormal, which starts at 196, 136. They do
    // not collide because UpdateControls shows GroupNormal only for type 0 and these only for
    // types 1 to 3.
    GroupSound = AddGroupBox(this, tr("Sound effect"), 196, 138, 280, 52);
    DashBox1 = AddDashBox(GroupSound, QString(), 10, 20, 260);
    GroupSwitch = AddGroupBox(this, tr("Switch turned on"), 196, 198, 280, 52);
    DashBox2 = AddDashBox(GroupSwitch, QString(), 10, 20, 260);
    GroupUsable = AddGroupBox(this, tr("Usable"), 486, 138, 275, 74);
    CheckBoxS1 = AddCheckBox(GroupUsable, tr("On the map"), 10, 20, 255);
    CheckBoxS2 = AddCheckBox(GroupUsable, tr("In battle"), 10, 44, 255);

    OnNameChange(OverEdit1, NameBytes);
    OnTextChange(OverEdit2, DescriptionBytes, [this](const std::string& S) { Entry()->Description = S; });
    // The row is stored as the type, so the order of the captions is part of the data: 0 normal, 1
    // teleport, 2 escape, 3 switch.
    OnComboChange(ComboBox1, [this](int V) { Entry()->Kind = uint8_t(V); });
    OnDialChange(DialEdit1, [this](int V) { Entry()->MPCost = V; });
    OnTextChange(OverEdit3, Message1Bytes, [this](const std::string& S) { Entry()->UseMessage1 = S; });
    OnTextChange(OverEdit4, Message2Bytes, [this](const std::string& S) { Entry()->UseMessage2 = S; });
    connect(Button1, &QPushButton::clicked, this, [this] { UseMessagePreset(0); });
    connect(Button2, &QPushButton::clicked, this, [this] { UseMessagePreset(1); });
    connect(Button3, &QPushButton::clicked, this, [this] { UseMessagePreset(2); });
    OnComboChange(ComboBox3, [this](int V) { Entry()->FailureMessage = V; });
    OnComboChange(ComboBox2, [this](int V) { Entry()->Scope = uint8_t(V); });
    OnComboChange(ComboBox4, [this](int V) {
        // Animation ids start at 1 and combo rows at 0, so the first row stores id 1. LoadEntry
        // subtracts the 1 again.
        Entry()->AnimationId = V + 1;
        AnimationArea->Restart(PreviewChoiceLeadIn);
    });
    OnDialChange(DialEdit2, [this](int V) { Entry()->BaseEffect = V; });
    OnDialChange(DialEdit3, [this](int V) { Entry()->SuccessRate = V; });
    OnCheckChange(CheckBox1, [this](bool On) { Entry()->AffectsHP = On; });
    OnCheckChange(CheckBox2, [this](bool On) { Entry()->AffectsMP = On; });
    OnCheckChange(CheckBox3, [this](bool On) { Entry()->AffectsAttack = On; });
    OnCheckChange(CheckBox4, [this](bool On) { Entry()->AffectsDefence = On; });
    OnCheckChange(CheckBox5, [this](bool On) { Entry()->AffectsMind = On; });
    OnCheckChange(CheckBox6, [this](bool On) { Entry()->AffectsAgility = On; });
    OnCheckChange(CheckBox7, [this](bool On) { Entry()->Absorb = On; });
    OnCheckChange(CheckBox8, [this](bool On) { Entry()->IgnoreDefence = On; });
    OnCheckChange(CheckBox9, [this](bool On) { Entry()->LowersAttributeDefence = On; });
    // The first callback receives the number of rows for the entry's flag count, the second the id
    // and mark of a single row.
    OnMarksChange(
        MarkListBox1, [this](int Rows) { Entry()->SetConditionFlagCount(Rows); },
        [this](int Id, int Mark) { Entry()->SetConditionFlag(Id, Mark); });
    OnMarksChange(
        MarkListBox2, [this](int Rows) { Entry()->SetAttributeFlagCount(Rows); },
        [this](int Id, int Mark) { Entry()->SetAttributeFlag(Id, Mark); });
    OnCheckChange(CheckBoxS1, [this](bool On) { Entry()->UsableInField = On; });
    OnCheckChange(CheckBoxS2, [this](bool On) { Entry()->UsableInBattle = On; });
    DashBox1->OnClick = [this](QObject*) { DashBox1Click(); };
    DashBox2->OnClick = [this](QObject*) { DashBox2Click(); };
    // Stays last: LoadEntry and UpdateControls use the controls made above, so these must exist
    // before the base class can call either.
    FinishCreate();
}

// Creates only the controls of the normal skill; the constructor connects them afterwards.
// Captions left empty here depend on the scope and are set by UpdateControls.
void TFormEDSkill::AddNormalGroup()
{
    GroupNormal = new QWidget(this);
    GroupNormal->setObjectName(QStringLiteral("GroupNormal"));
    GroupNormal->setGeometry(196, 136, 565, 337);
    QStringList failures;
    for (int i = 0; i < FailureTexts; ++i) {
        // A missing vocabulary or text adds an empty row instead of skipping it, so the later rows
        // keep the numbers stored in the skills.
        const std::string* text = DbVocabulary ? DbVocabulary->Text(FirstFailureText + i) : nullptr;
        failures << (text ? CodePageToUnicode(*text) : QString());
    }
    ComboBox3 = AddComboBox(GroupNormal, tr("Failure message:"), 0, 0, 180, failures);
    ComboBox3->setCurrentIndex(0);
    // The row order matters beyond the display: UpdateControls treats rows 2 to 4 as aimed at the
    // user's own side.
    ComboBox2 =
        AddComboBox(GroupNormal, tr("Scope:"), 0, 44, 180,
                    {tr("One enemy"), tr("All enemies"), tr("The user"), tr("One ally"), tr("All allies")});
    ComboBox4 = AddComboBox(GroupNormal, tr("Battle animation:"), 0, 88, 180);
    FillNameCombo(ComboBox4, DbAnimation);
    AnimationArea = new TAnimationPreview(GroupNormal);
    AnimationArea->setObjectName(QStringLiteral("AnimationArea"));
    AnimationArea->setGeometry(10, 136, 160, 120);

    AddSlider(0, tr("Physical relation:"), Slider1, StaticText1, &TTavSkillItem::AttackInfluence);
    AddSlider(40, tr("Mind relation:"), Slider2, StaticText2, &TTavSkillItem::MindInfluence);
    AddSlider(80, tr("Variance:"), Slider3, StaticText3, &TTavSkillItem::Variance);
    DialEdit2 = AddDialEdit(GroupNormal, tr("Base effect:"), 190, 124, 0, 999);
    DialEdit3 = AddDialEdit(GroupNormal, tr("Success rate (%):"), 190, 168, 0, 100);

    GroupConditions = AddGroupBox(GroupNormal, QString(), 190, 212, 175, 125);
    MarkListBox1 = AddMarkList(GroupConditions, QString(), 8, 18, 159, 99, true);
    FillNameMarks(MarkListBox1, DbStatus);

    GroupParameters = AddGroupBox(GroupNormal, QString(), 375, 0, 190, 140);
    // Holds the addresses of the member pointers so that one loop can create and assign all six
    // boxes. They fill two columns row by row: i = 3, Defence, lands at x = 10 + 90 = 100 and y =
    // 20 + 22 = 42.
    QCheckBox** parameterBoxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6};
    const QString parameterNames[] = {tr("HP"),      tr("MP"),   tr("Attack"),
                                      tr("Defence"), tr("Mind"), tr("Agility")};
    for (int i = 0; i < 6; ++i)
        *parameterBoxes[i] =
            AddCheckBox(GroupParameters, parameterNames[i], 10 + 90 * (i % 2), 20 + 22 * (i / 2), 86);
    CheckBox7 = AddCheckBox(GroupParameters, tr("Absorb"), 10, 90, 170);
    CheckBox8 = AddCheckBox(GroupParameters, tr("Ignore defence"), 10, 112, 170);

    GroupAttributes = AddGroupBox(GroupNormal, QString(), 375, 146, 190, 165);
    MarkListBox2 = AddMarkList(GroupAttributes, QString(), 8, 18, 174, 139, true);
    FillNameMarks(MarkListBox2, DbAttrib);
    CheckBox9 = AddCheckBox(GroupNormal, QString(), 385, 315, 170);
}

// Field says which member of the skill the slider edits, so one handler serves three values from 0
// to 10. Slider and Text are references to the page's members and must be assigned before the
// handler is created, because it captures copies of the pointers.
void TFormEDSkill::AddSlider(int Y, const QString& Caption, TSlider*& Slider, QLabel*& Text,
                             int32_t TTavSkillItem::*Field)
{
    AddLabel(GroupNormal, Caption, 190, Y, 150);
    Slider = new TSlider(GroupNormal);
    Slider->setGeometry(190, Y + 17, 140, 20);
    Slider->SetMin(0);
    Slider->SetMax(10);
    Text = AddLabel(GroupNormal, QStringLiteral("0"), 338, Y + 19, 27);
    Slider->OnChange = [this, Slider, Text, Field](QObject*) {
        // The position text follows also while loading; the field only after an edit.
        Text->setText(QString::number(Slider->Position()));
        Edited([&] { Entry()->*Field = Slider->Position(); });
    };
}

TTavSkillItem* TFormEDSkill::Entry() const
{
    // The cast relies on the page being built on the skill list. A null CurrentEntry stays null,
    // which callers have to check.
    return static_cast<TTavSkillItem*>(CurrentEntry);
}

// Requires a current entry, as Entry() is dereferenced without a check. Setting the controls can
// trigger their change handlers.
void TFormEDSkill::LoadEntry()
{
    TTavSkillItem& s = *Entry();
    SetText(OverEdit1, s.Name);
    SetText(OverEdit2, s.Description);
    SetComboRow(ComboBox1, s.Kind);
    DialEdit1->SetValue(s.MPCost);
    SetText(OverEdit3, s.UseMessage1);
    SetText(OverEdit4, s.UseMessage2);
    SetComboRow(ComboBox3, s.FailureMessage);
    SetComboRow(ComboBox2, s.Scope);
    // An id past the end of the animation list is replaced in the skill itself: with 12
    // animations, id 15 becomes 1 and selects row 0. UpdateControls then looks up the same
    // animation for the preview.
    if (s.AnimationId > ComboBox4->count())
        s.AnimationId = 1;
    SetComboRow(ComboBox4, s.AnimationId - 1);
    Slider1->SetPosition(s.AttackInfluence);
    Slider2->SetPosition(s.MindInfluence);
    Slider3->SetPosition(s.Variance);
    DialEdit2->SetValue(s.BaseEffect);
    DialEdit3->SetValue(s.SuccessRate);
    CheckBox1->setChecked(s.AffectsHP != 0);
    CheckBox2->setChecked(s.AffectsMP != 0);
    CheckBox3->setChecked(s.AffectsAttack != 0);
    CheckBox4->setChecked(s.AffectsDefence != 0);
    CheckBox5->setChecked(s.AffectsMind != 0);
    CheckBox6->setChecked(s.AffectsAgility != 0);
    CheckBox7->setChecked(s.Absorb != 0);
    CheckBox8->setChecked(s.IgnoreDefence != 0);
    // Rows count from 0 and the ids of conditions and attributes from 1, hence the + 1 here and in
    // the second loop.
    for (int i = 0; i < MarkListBox1->count(); ++i)
        MarkListBox1->SetMark(i, s.GetConditionFlag(i + 1));
    for (int i = 0; i < MarkListBox2->count(); ++i)
        MarkListBox2->SetMark(i, s.GetAttributeFlag(i + 1));
    CheckBox9->setChecked(s.LowersAttributeDefence != 0);
    CheckBoxS1->setChecked(s.UsableInField != 0);
    CheckBoxS2->setChecked(s.UsableInBattle != 0);
    AnimationArea->Restart(PreviewOpeningLeadIn);
}

void TFormEDSkill::UpdateControls()
{
    const TTavSkillItem* s = Entry();
    // Without an entry the page takes the layout of a normal skill. Type 0 shows the effect values
    // and the message, types 1 and 2 only the sound, and type 3 the message, sound, switch and
    // usability.
    const int kind = s ? s->Kind : 0;
    GroupNormal->setVisible(kind == 0);
    GroupMessage->setVisible(kind == 0 || kind == 3);
    GroupSound->setVisible(kind >= 1 && kind <= 3);
    GroupSwitch->setVisible(kind == 3);
    GroupUsable->setVisible(kind == 3);
    AnimationArea->SetAnimation(s && DbAnimation ? DbAnimation->GetById(s->AnimationId) : nullptr);
    DashBox1->SetText(s ? CodePageToUnicode(s->Sound.FileName) : QString());
    // Checked first so that an id with no switch behind it leaves the box blank.
    const bool switchExists = s && DbSwitch && DbSwitch->GetById(s->SwitchId);
    DashBox2->SetText(switchExists ? CodePageToUnicode(GetSwitchCaption(s->SwitchId)) : QString());
    // The same fields serve both directions, so only the wording changes: for scope 3, one ally,
    // the conditions are captioned as cured, for scope 0 as inflicted.
    const bool onAllies = s && s->Scope >= 2 && s->Scope <= 4;
    GroupParameters->SetCaption(onAllies ? tr("Ability Up") : tr("Ability Down"));
    GroupConditions->SetCaption(onAllies ? tr("Cure condition") : tr("Change to condition"));
    GroupAttributes->SetCaption(onAllies ? tr("Defense Attribute") : tr("Attack Attribute"));
    CheckBox9->setText(onAllies ? tr("Defense Up") : tr("Defense Down"));
}

void TFormEDSkill::DashBox1Click()
{
    if (!CurrentEntry)
        return;
    // The picker's result goes into a local copy first. Cancelling therefore leaves the skill's
    // sound alone and does not report a modification.
    TTavSound chosen;
    const bool ok = RunPicker(
        FormSelSound, window(), [this](TFormSelSound& Form) { Form.Sound.Assign(Entry()->Sound); },
        [&chosen](TFormSelSound& Form) { chosen.Assign(Form.Sound); }, &PlaceSoundPicker);
    if (!ok)
        return;
    Entry()->Sound.Assign(chosen);
    Modified();
}

void TFormEDSkill::DashBox2Click()
{
    // The id is passed for editing in place, so no assignment follows here.
    if (CurrentEntry)
        EditSwitchField(*this, Entry()->SwitchId);
}

void TFormEDSkill::UseMessagePreset(int Button)
{
    if (!CurrentEntry)
        return;
    // Each edit writes its field through its own change handler.
    OverEdit3->setText(CodePageToUnicode(SkillUseMessage(Entry()->Name, Button)));
    // Clears the second line, which would otherwise keep text belonging to the earlier message.
    OverEdit4->setText(QString());
}
