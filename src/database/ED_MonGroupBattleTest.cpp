/*
 * Lets the user put together a trial party of up to four heroes and starts the player on one
 * monster group with it. The dialog edits its own slots, filled from the system data's test party;
 * they go back there when the user presses OK or starts the battle. Showing a tab makes its slot
 * the current one, and the change handlers write to that slot and recompute the displayed values.
 * For the run itself, the project's database file is moved aside, the database in memory is saved
 * under its name, the player is run, and the kept file is put back, strictly in that order. A
 * loading flag keeps the filling of controls from being taken for user input.
 */
#include "ED_MonGroupBattleTest.h"

#include "BattleTestBackup.h"
#include "CodePage.h"
#include "DataModule.h"
#include "DataNames.h"
#include "DialEdit.h"
#include "ED_DataBasePage.h"
#include "ED_FormParts.h"
#include "ED_PageParts.h"
#include "FrameControls.h"
#include "ImageButtons.h"
#include "Paths.h"
#include "ProjSettings.h"
#include "SelMusic.h"
#include "Streams.h"
#include "TD_DataBase.h"
#include "TestPlay.h"
#include "Utilities.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>

#include <cstdio>
#include <exception>

namespace {

constexpr const char* RestoreFailedText =
    "The project's database could not be put back after the battle test. It is kept in the project "
    "folder as \"HOLMIR.tdb.battletest\" and is offered for restoring when the project is opened again.";

// The whole file, or nothing when it cannot be read.
bool ReadWholeFile(const std::string& Path, std::string& Bytes)
{
    // Failure to open or read becomes a plain false, so keeping and restoring can treat it as one
    // more failed step instead of being left by an exception.
    try {
        TFileStream file(Path, TFileMode::fmOpenRead);
        Bytes = file.ReadBytes(file.Size());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// For group 12 in a window the words are BattleTest, HideTitle, Window, 12.
std::vector<std::string> BattleTestWords(int32_t GroupId, bool FullScreen)
{
    return {"BattleTest", "HideTitle", FullScreen ? "FullScreen" : "Window", std::to_string(GroupId)};
}

// ---- TBattleTestRun

TBattleTestRun::TBattleTestRun(std::string ProjectFolder)
    : FFolder(AddBackslash(ProjectFolder)), FDataBasePath(ProjectDataBasePath(FFolder))
{
}

// Must succeed before the test database is written. Each false return leaves the project's
// database under its own name, so the caller can give up without calling Restore. A project
// without a database file also counts as success: there is nothing to keep, and Restore then
// deletes what the test wrote.
bool TBattleTestRun::KeepBackup()
{
    const std::string backup = BattleTestBackupPath(FFolder);
    // A backup of a run that did not end is not overwritten: it may be the only copy.
    if (FFolder.empty() || FileExists(backup))
        return false;
    FHadDataBase = FileExists(FDataBasePath);
    if (!FHadDataBase)
        return true;
    // Read before the rename: Restore compares the file it puts back with these bytes, and writes
    // them out again if they differ.
    if (!ReadWholeFile(FDataBasePath, FOriginal))
        return false;
    if (std::rename(FDataBasePath.c_str(), backup.c_str()) != 0)
        return false;
    // Set only once the rename has happened, because it tells Restore that a backup file is
    // waiting to be moved back.
    FKept = true;
    return true;
}

// Saves the database as it stands in memory, including edits not yet saved to the project and the
// party just stored. Call it only after KeepBackup has succeeded, since it writes to the project's
// own database path. An exception from saving is left to the caller, which still restores.
void TBattleTestRun::WriteTestDataBase()
{
    if (DataBase)
        DataBase->SaveToFile(FDataBasePath);
}

bool TBattleTestRun::RunPlayer(QWidget* Owner, int32_t GroupId, const QString& Caption)
{
    return RunPlayerAndWait(Owner, PlayerCommand(FFolder, BattleTestWords(GroupId, GetFullScreenFlag())),
                            Caption);
}

// Undoes KeepBackup and the test save. True means the folder is as it was before: the kept file is
// back with identical bytes, or there was no database before and none is left now.
bool TBattleTestRun::Restore()
{
    bool restored = true;
    if (FKept) {
        const std::string backup = BattleTestBackupPath(FFolder);
        std::string now;
        if (std::rename(backup.c_str(), FDataBasePath.c_str()) != 0) {
            // The rename failed, so the backup still has its own name and nothing more is touched.
            restored = false;
        } else if (!ReadWholeFile(FDataBasePath, now) || now != FOriginal) {
            // Not what was kept: the kept bytes go back under the backup's name for the next
            // opening of the project.
            try {
                WriteFileAtomically(backup, FOriginal);
            } catch (const std::exception&) {
            }
            restored = false;
        }
        // Stays set after a failure, so another call would try again; after a success a further
        // call moves nothing.
        FKept = !restored;
    } else if (!FHadDataBase && FileExists(FDataBasePath)) {
        // There was no database before the test, so the one the test saved is removed rather than
        // left behind as the project's own.
        restored = std::remove(FDataBasePath.c_str()) == 0;
    }
    // The file the database object wrote is gone; its remembered stamp must not match the next one.
    if (DataBase)
        DataBase->ForgetFile();
    return restored;
}

// ---- the dialog

TFormEDMonGroupBattleTest::TFormEDMonGroupBattleTest(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDMonGroupBattleTest"));
    setWindowTitle(tr("Battle Test"));
    setFixedSize(401, 353);

    // All slots exist from the start, whatever the party size, so the other methods can
    // dereference any of them without a null check.
    for (auto& slot : Slots)
        slot = std::make_unique<TTavTestPlayerItem>(0);
    if (DbSystem) {
        // The dialog has four slots; more stored heroes are not shown and not kept.
        PartySize = std::min(DbSystem->TestParty.GetCount(), MaxParty);
        // The heroes are edited in the dialog's own slots, so Cancel leaves the stored party alone
        // unless a battle was started before it.
        for (int i = 0; i < PartySize; ++i)
            Slots[size_t(i)]->Assign(*DbSystem->TestParty.GetItem(i));
    }

    auto* party = AddGroupBox(this, tr("Heroes in the party"), 8, 8, 385, 46);
    const QString sizes[] = {tr("None"), tr("1"), tr("2"), tr("3"), tr("4")};
    // The index is the party size, while the object names count from 1: size 0 is RadioButton1.
    for (int i = 0; i <= MaxParty; ++i) {
        RadioButtons[size_t(i)] = AddRadioButton(party, sizes[i], 12 + 74 * i, 20, 66);
        RadioButtons[size_t(i)]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // The signal also comes from the button being switched off, hence the test of On. The
        // loading flag keeps the initial check mark in FormShow from acting as a click.
        connect(RadioButtons[size_t(i)], &QRadioButton::toggled, this, [this, i](bool On) {
            if (On && !FLoading)
                RadioButtonClick(i);
        });
    }

    GroupBox2 = AddGroupBox(this, tr("Hero settings"), 8, 60, 385, 252);
    TabControl2 = new QTabBar(GroupBox2);
    TabControl2->setObjectName(QStringLiteral("TabControl2"));
    TabControl2->setGeometry(8, 18, 369, 24);
    TabControl2->setExpanding(false);
    ComboBox6 = AddComboBox(GroupBox2, tr("Hero:"), 8, 48, 160);
    ComboBox6->setObjectName(QStringLiteral("ComboBox6"));
    DialEdit1 = AddDialEdit(GroupBox2, tr("Level:"), 8, 92, 1, 50, 64);
    Button1 = AddButton(GroupBox2, tr("Reset"), 84, 108, 84);
    const QString parameters[] = {tr("Max HP:"),  tr("Max MP:"), tr("Attack:"),
                                  tr("Defence:"), tr("Mind:"),   tr("Agility:")};
    for (int k = 0; k < 6; ++k) {
        // Two columns, three rows: k = 3 gives x = 100 and y = 170.
        const int x = 8 + (k % 2) * 92, y = 148 + (k / 2) * 22;
        AddLabel(GroupBox2, parameters[k], x, y, 60);
        ValueLabel[size_t(k)] = AddLabel(GroupBox2, QString(), x + 60, y, 30);
        ValueLabel[size_t(k)]->setObjectName(QStringLiteral("Label%1").arg(12 + k));
    }
    const QString equipment[] = {tr("Weapon:"), tr("Shield:"), tr("Armour:"), tr("Helmet:"),
                                 tr("Accessory:")};
    for (int slot = 0; slot < TTavTestPlayerItem::EquipmentSlots; ++slot) {
        QLabel* label = nullptr;
        EquipmentCombo[size_t(slot)] =
            AddComboBox(GroupBox2, equipment[slot], 196, 48 + 40 * slot, 181, {}, &label);
        EquipmentCombo[size_t(slot)]->setObjectName(QStringLiteral("ComboBox%1").arg(slot + 1));
        EquipmentLabel[size_t(slot)] = label;
        connect(EquipmentCombo[size_t(slot)], &QComboBox::currentIndexChanged, this,
                [this, slot] { EquipmentChange(slot); });
    }

    ImageButton1 = new TImageButton(this);
    ImageButton1->setObjectName(QStringLiteral("ImageButton1"));
    ImageButton1->setText(tr("Start Battle (F9)"));
    ImageButton1->SetImages(DataModule1 ? &DataModule1->ImageListEx1 : nullptr);
    ImageButton1->SetImageIndex(22);
    ImageButton1->setGeometry(8, 320, 150, 25);
    AddOkCancel(this, ButtonOk, ButtonCancel, 208, 320, 304, 320, 89);
    ButtonOk->setDefault(true);

    auto action = [this](const QKeySequence& Key) {
        auto* a = new QAction(this);
        a->setShortcut(Key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    ActionBattleTest = action(QKeySequence(Qt::Key_F9));
    ActionCtrlTab = action(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    // Qt reports Tab pressed with Shift as Backtab, so the shortcut has to name that key.
    ActionShiftCtrlTab = action(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Backtab));

    // Removing and adding tabs also changes the current index. RebuildTabs sets the flag meanwhile
    // and shows the slot once itself when the tabs are complete.
    connect(TabControl2, &QTabBar::currentChanged, this, [this] {
        if (!FLoading)
            TabControl2Change();
    });
    connect(ComboBox6, &QComboBox::currentIndexChanged, this, [this] { ComboBox6Change(); });
    DialEdit1->OnChange = [this](QObject*) { DialEdit1Change(); };
    connect(Button1, &QPushButton::clicked, this, &TFormEDMonGroupBattleTest::Button1Click);
    ImageButton1->OnClick = [this](QObject*) { ImageButton1Click(); };
    connect(ButtonOk, &QPushButton::clicked, this, &TFormEDMonGroupBattleTest::ButtonOkClick);
    connect(ActionBattleTest, &QAction::triggered, this, &TFormEDMonGroupBattleTest::ImageButton1Click);
    connect(ActionCtrlTab, &QAction::triggered, this, &TFormEDMonGroupBattleTest::ActionCtrlTabExecute);
    connect(ActionShiftCtrlTab, &QAction::triggered, this,
            &TFormEDMonGroupBattleTest::ActionShiftCtrlTabExecute);
}

TFormEDMonGroupBattleTest::~TFormEDMonGroupBattleTest() = default;

// Spontaneous show events come from the window system, for instance when a minimized window
// returns. They must not set up the dialog again.
void TFormEDMonGroupBattleTest::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

// Fits the party to the heroes the project has now. With two heroes and a stored party of four,
// sizes 3 and 4 are disabled and the first two slots remain in use.
void TFormEDMonGroupBattleTest::FormShow()
{
    const int heroes = DbPlayer ? DbPlayer->GetCount() : 0;
    for (int size = 2; size <= MaxParty; ++size)
        RadioButtons[size_t(size)]->setEnabled(heroes >= size);
    PartySize = std::min(PartySize, heroes);
    {
        TUpdatingGuard guard(FLoading);
        RadioButtons[size_t(PartySize)]->setChecked(true);
    }
    RebuildTabs();
    ComputeValues();
}

// Growing the party gives each added slot the lowest hero id not used by the slots before it, at
// that hero's starting values. Shrinking only lowers the count, but a slot that is added again is
// filled afresh.
void TFormEDMonGroupBattleTest::RadioButtonClick(int Size)
{
    const int heroes = DbPlayer ? DbPlayer->GetCount() : 0;
    // Besides guarding the array, this limit ensures that a free hero exists: the i slots before
    // slot i use at most i ids, so one of 1 to i + 1 is free, and i + 1 is at most the number of
    // heroes.
    Size = std::clamp(Size, 0, std::min(MaxParty, heroes));
    for (int i = PartySize; i < Size; ++i) {
        TTavTestPlayerItem& slot = *Slots[size_t(i)];
        int32_t hero = 1;
        // Repeated until a whole pass finds no clash, because a raised id may hit a slot already
        // passed. With heroes 2 and 1 in the slots, the first pass goes from 1 to 2, the second
        // from 2 to 3, and the third accepts 3.
        for (bool taken = true; taken;) {
            taken = false;
            for (int j = 0; j < i; ++j)
                if (Slots[size_t(j)]->HeroId == hero) {
                    ++hero;
                    taken = true;
                }
        }
        slot.HeroId = hero;
        ResetSlot(slot);
    }
    PartySize = Size;
    RebuildTabs();
    ComputeValues();
}

void TFormEDMonGroupBattleTest::RebuildTabs()
{
    // Read before the tabs are removed, which would lose it. The same tab is shown again if it
    // still exists, otherwise the last one: tab 3 of a party cut to two becomes tab 1.
    const int remembered = TabControl2->currentIndex();
    {
        TUpdatingGuard guard(FLoading);
        while (TabControl2->count() > 0)
            TabControl2->removeTab(0);
        for (int i = 0; i < PartySize; ++i)
            TabControl2->addTab(tr("Hero %1").arg(i + 1));
        GroupBox2->setVisible(PartySize > 0);
        TabControl2->setCurrentIndex(remembered < 0           ? 0
                                     : remembered < PartySize ? remembered
                                                              : PartySize - 1);
    }
    // Called directly because the tab signals were ignored above. With an empty party it clears
    // the current slot.
    ShowSlot();
}

// Sets the hero's initial level and equipment, or level 1 and no equipment if the id names no
// hero. Only the slot changes; the callers refresh the controls.
void TFormEDMonGroupBattleTest::ResetSlot(TTavTestPlayerItem& Slot)
{
    const TTavPlayerItem* hero = DbPlayer ? DbPlayer->GetById(Slot.HeroId) : nullptr;
    Slot.Level = hero ? hero->InitialLevel : 1;
    for (int k = 0; k < TTavTestPlayerItem::EquipmentSlots; ++k)
        Slot.SetEquipment(k, hero ? hero->GetEquipment(k) : 0);
}

// Makes the selected tab's slot current and fills the controls from it. It can also correct the
// slot: a hero that is not on offer is replaced, items not on offer are dropped and the level is
// brought into range.
void TFormEDMonGroupBattleTest::ShowSlot()
{
    const int tab = TabControl2->currentIndex();
    if (tab < 0 || tab >= PartySize) {
        // A null slot makes the change handlers return without doing anything.
        CurrentSlot = nullptr;
        return;
    }
    TUpdatingGuard guard(FLoading);
    CurrentSlot = Slots[size_t(tab)].get();
    TTavTestPlayerItem& slot = *CurrentSlot;

    // Rows of the hero box are indexes into this list, not hero ids. With four heroes and slots
    // holding 1 and 3, the first tab offers 1, 2 and 4, so row 2 means hero 4.
    HeroChoices.clear();
    const int heroes = DbPlayer ? DbPlayer->GetCount() : 0;
    for (int32_t id = 1; id <= heroes; ++id) {
        bool taken = false;
        for (int j = 0; j < PartySize; ++j)
            taken = taken || (j != tab && Slots[size_t(j)]->HeroId == id);
        if (!taken)
            HeroChoices.push_back(id);
    }
    ComboBox6->clear();
    for (int32_t id : HeroChoices)
        ComboBox6->addItem(CodePageToUnicode(GetHeroName(id)));
    const auto found = std::find(HeroChoices.begin(), HeroChoices.end(), slot.HeroId);
    if (found != HeroChoices.end()) {
        ComboBox6->setCurrentIndex(int(found - HeroChoices.begin()));
    } else if (!HeroChoices.empty()) {
        // The slot's hero is gone from the project or used by another slot, so the first one on
        // offer takes its place with its own starting values.
        ComboBox6->setCurrentIndex(0);
        slot.HeroId = HeroChoices[0];
        ResetSlot(slot);
    }

    // Has to follow the choice of hero above, since the items on offer depend on it.
    FillEquipmentChoices();

    const TTavPlayerItem* hero = DbPlayer ? DbPlayer->GetById(slot.HeroId) : nullptr;
    const int low = hero ? hero->InitialLevel : 1;
    const int high = std::max(low, hero ? hero->MaxLevel : 1);
    // The maximum is first raised, never lowered, so that the new minimum cannot lie above it.
    // Going from 1–20 to 30–50, the steps are maximum 50, minimum 30, maximum 50.
    DialEdit1->SetMaxValue(std::max(high, DialEdit1->MaxValue()));
    DialEdit1->SetMinValue(low);
    DialEdit1->SetMaxValue(high);
    DialEdit1->SetValue(slot.Level);
    // The dial's handler ignores changes while loading, so the slot's level is limited here: level
    // 60 in a range of 5 to 50 becomes 50.
    slot.Level = std::clamp(slot.Level, low, high);
}

// Needs a current slot with its hero already settled. Equipment place 1 is the second hand,
// labelled as a weapon for heroes who fight with two.
void TFormEDMonGroupBattleTest::FillEquipmentChoices()
{
    TTavTestPlayerItem& slot = *CurrentSlot;
    const TTavPlayerItem* hero = DbPlayer ? DbPlayer->GetById(slot.HeroId) : nullptr;
    const bool twoWeapons = hero && hero->TwoWeapons;
    ItemChoices = HeroEquipmentChoices(slot.HeroId, twoWeapons);
    EquipmentLabel[1]->setText(twoWeapons ? tr("Weapon:") : tr("Shield:"));
    for (int k = 0; k < TTavTestPlayerItem::EquipmentSlots; ++k)
        FillEquipmentCombo(EquipmentCombo[size_t(k)], ItemChoices[size_t(k)], slot.GetEquipment(k));
    // Items not offered become none, and the two-hand rule applies.
    for (int k = 0; k < TTavTestPlayerItem::EquipmentSlots; ++k)
        EquipmentChange(k);
}

// Takes the item id from the chosen row through ItemChoices; no row, or one beyond the list, means
// no item.
void TFormEDMonGroupBattleTest::EquipmentChange(int Slot)
{
    if (!CurrentSlot)
        return;
    TTavTestPlayerItem& slot = *CurrentSlot;
    const auto& choices = ItemChoices[size_t(Slot)];
    const int row = EquipmentCombo[size_t(Slot)]->currentIndex();
    slot.SetEquipment(Slot, row >= 0 && size_t(row) < choices.size() ? choices[size_t(row)] : 0);
    if (TwoHandRuleEmptiesOtherHand(Slot, slot.GetEquipment(0), slot.GetEquipment(1))) {
        // Turns hand 0 into 1 and 1 into 0, so the rule may hold only when Slot is one of the two
        // hands.
        const int other = 1 - Slot;
        slot.SetEquipment(other, 0);
        // Without the blocker, setting the row would call this method again for the other hand.
        const QSignalBlocker blocker(EquipmentCombo[size_t(other)]);
        EquipmentCombo[size_t(other)]->setCurrentIndex(0);
    }
    ComputeValues();
}

void TFormEDMonGroupBattleTest::ComputeValues()
{
    // Done before the early return so that an empty party also disables the start button.
    ImageButton1->setEnabled(PartySize > 0);
    if (!CurrentSlot || TabControl2->currentIndex() < 0)
        return;
    const TTavTestPlayerItem& slot = *CurrentSlot;
    const TTavPlayerItem* hero = DbPlayer ? DbPlayer->GetById(slot.HeroId) : nullptr;
    for (int k = 0; k < 6; ++k) {
        int value = hero ? hero->GetParameter(k, slot.Level) : 0;
        // Max HP and max MP, indexes 0 and 1, get no equipment bonus; indexes 2 to 5 match the
        // four bonus entries. A hero with attack 30, a weapon of +12 and an accessory of +3 shows
        // 45.
        for (int e = 0; k >= 2 && e < TTavTestPlayerItem::EquipmentSlots; ++e) {
            const TTavItemItem* item = DbItem ? DbItem->GetById(slot.GetEquipment(e)) : nullptr;
            if (!item)
                continue;
            const int32_t bonus[] = {item->AttackChange, item->DefenceChange, item->MindChange,
                                     item->AgilityChange};
            value += bonus[k - 2];
        }
        ValueLabel[size_t(k)]->setText(QString::number(value));
    }
}

void TFormEDMonGroupBattleTest::TabControl2Change()
{
    TabControl2->setFocus();
    ShowSlot();
    ComputeValues();
}

void TFormEDMonGroupBattleTest::ActionCtrlTabExecute()
{
    const int count = TabControl2->count();
    if (count == 0)
        return;
    // Wraps from the last tab to the first. The change of index reaches TabControl2Change through
    // the tab bar's signal.
    TabControl2->setCurrentIndex((TabControl2->currentIndex() + 1) % count);
}

void TFormEDMonGroupBattleTest::ActionShiftCtrlTabExecute()
{
    const int count = TabControl2->count();
    if (count == 0)
        return;
    // Adding count - 1 steps back without a negative operand: from tab 0 of three, (0 + 2) % 3
    // gives tab 2.
    TabControl2->setCurrentIndex((TabControl2->currentIndex() + count - 1) % count);
}

void TFormEDMonGroupBattleTest::ComboBox6Change()
{
    const int row = ComboBox6->currentIndex();
    if (FLoading || !CurrentSlot || row < 0 || size_t(row) >= HeroChoices.size())
        return;
    CurrentSlot->HeroId = HeroChoices[size_t(row)];
    // Level and equipment belonged to the previous hero, so they are replaced; ShowSlot then
    // rebuilds the level range and item lists for the new one.
    ResetSlot(*CurrentSlot);
    ShowSlot();
    ComputeValues();
}

void TFormEDMonGroupBattleTest::DialEdit1Change()
{
    if (FLoading || !CurrentSlot)
        return;
    // The level affects neither the heroes nor the items on offer, so recomputing the values is
    // enough.
    CurrentSlot->Level = DialEdit1->Value();
    ComputeValues();
}

void TFormEDMonGroupBattleTest::Button1Click()
{
    if (!CurrentSlot)
        return;
    ResetSlot(*CurrentSlot);
    ShowSlot();
    ComputeValues();
}

// Replaces the stored party in memory with the slots in use; slots beyond the party size are left
// out. It does not save the project's file.
void TFormEDMonGroupBattleTest::StoreParty()
{
    if (!DbSystem)
        return;
    DbSystem->TestParty.Clear();
    for (int i = 0; i < PartySize; ++i)
        DbSystem->TestParty.Append()->Assign(*Slots[size_t(i)]);
}

void TFormEDMonGroupBattleTest::ButtonOkClick()
{
    StoreParty();
    accept();
}

void TFormEDMonGroupBattleTest::ImageButton1Click()
{
    // F9 checks the rule of the button it stands for.
    if (PartySize <= 0)
        return;
    // Must come before the test database is written, or the player would get the previous party.
    // The party stays stored after the test, even if the dialog is then cancelled.
    StoreParty();
    TBattleTestRun run(ProjectFolder);
    if (!run.KeepBackup()) {
        ShowErrorBox(QString::fromLatin1(BattleTestFilePreparationFault), this);
        return;
    }
    PlayingMusic.FileName = SoundOffName;
    QString error;
    bool restored = false;
    {
        // The pause lasts to the end of this block, so it covers both the run and the restoring
        // and is over before a message box appears.
        TSoundLibraryPause pause;
        try {
            run.WriteTestDataBase();
            if (!run.RunPlayer(this, MonsterGroupId, windowTitle()))
                error = QString::fromLatin1(BattleTestProcessPreparationFault);
        } catch (const std::exception& Error) {
            // The exception is kept as text so that control still reaches Restore below.
            error = QString::fromLocal8Bit(Error.what());
        }
        // Before anything is shown: the project's database is back before the user can act.
        restored = run.Restore();
    }
    // The two failures are independent: a failed start and a failed restore are each reported, one
    // after the other.
    if (!error.isEmpty())
        ShowErrorBox(error, this);
    if (!restored)
        ShowErrorBox(QString::fromLatin1(RestoreFailedText), this);
}
