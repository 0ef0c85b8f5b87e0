// The battle test: the test party (up to four heroes, each with a level and equipment) that the
// system record keeps for all battle tests, and the run that hands the in-memory database and
// a monster group to the player program and afterwards puts the project's database file back
// exactly as it was. While the player runs, the project's file is kept beside it under another
// name (see BattleTestBackup.h), so that stopping the editor at any moment loses nothing.
#pragma once

#include "FormTavBase.h"
#include "TD_System.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class TDialEdit;
class TFakeGroupBox;
class TImageButton;

inline constexpr const char* BattleTestFilePreparationFault = "File preparation fault. Can't Test Battle.";
inline constexpr const char* BattleTestProcessPreparationFault =
    "Process Preparation Fault. Can't Test Battle.";

// The words of the player's command line for a battle test of the group.
std::vector<std::string> BattleTestWords(int32_t GroupId, bool FullScreen);

// One battle test run on a project folder, step by step; each step leaves the folder so that
// the project's database is either in place or kept as the backup.
class TBattleTestRun {
public:
    explicit TBattleTestRun(std::string ProjectFolder);

    // The project's database, when it has one, becomes the backup (a rename in the folder).
    // False when that fails or a backup from another run is still there.
    bool KeepBackup();
    // Writes the in-memory database as the project's database (atomically). Raises on failure.
    void WriteTestDataBase();
    // Starts the player on the group, waits for its end in the wait window (owned by Owner,
    // with the caption) and closes it. False when it could not be started.
    bool RunPlayer(QWidget* Owner, int32_t GroupId, const QString& Caption);
    // Puts the project's database back (or removes the test database of a project that had
    // none), checks that the file holds the bytes it held before, and makes the database object
    // forget the file it wrote. False when it could not be put back: the backup then stays for
    // the next opening of the project. Never raises.
    bool Restore();

    bool HadDataBase() const { return FHadDataBase; }

private:
    std::string FFolder;
    std::string FDataBasePath;
    std::string FOriginal;
    bool FHadDataBase = false;
    bool FKept = false;
};

class TFormEDMonGroupBattleTest : public TFormTavBase {
    Q_OBJECT
public:
    static constexpr int MaxParty = 4;
    explicit TFormEDMonGroupBattleTest(QWidget* Owner = nullptr);
    ~TFormEDMonGroupBattleTest() override;

    // The working copy of the party; slots beyond the party size keep what they held.
    std::array<std::unique_ptr<TTavTestPlayerItem>, MaxParty> Slots;
    int PartySize = 0;
    TTavTestPlayerItem* CurrentSlot = nullptr;
    // The hero ids offered for the current slot and the item ids of each equipment slot (each
    // of those beginning with 0).
    std::vector<int32_t> HeroChoices;
    std::array<std::vector<int32_t>, TTavTestPlayerItem::EquipmentSlots> ItemChoices;
    int32_t MonsterGroupId = 0;

    std::array<QRadioButton*, MaxParty + 1> RadioButtons; // RadioButton1 to RadioButton5
    TFakeGroupBox* GroupBox2;
    QTabBar* TabControl2;
    QComboBox* ComboBox6;
    TDialEdit* DialEdit1;
    QPushButton* Button1;
    std::array<QComboBox*, TTavTestPlayerItem::EquipmentSlots> EquipmentCombo; // ComboBox1 to 5
    std::array<QLabel*, TTavTestPlayerItem::EquipmentSlots> EquipmentLabel;    // Label1 to Label5
    std::array<QLabel*, 6> ValueLabel; // Label12 to Label17: max HP, max MP, attack to agility
    TImageButton* ImageButton1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QAction* ActionBattleTest;
    QAction* ActionCtrlTab;
    QAction* ActionShiftCtrlTab;

    void RadioButtonClick(int Size);
    void TabControl2Change();
    void ActionCtrlTabExecute();
    void ActionShiftCtrlTabExecute();
    void ComboBox6Change();
    void DialEdit1Change();
    void EquipmentChange(int Slot);
    void Button1Click();
    void ButtonOkClick();
    // The battle test run (also F9); nothing while the party is empty.
    void ImageButton1Click();
    // The system record's party := the slots below the party size.
    void StoreParty();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void RebuildTabs();
    void ShowSlot();
    void FillEquipmentChoices();
    void ComputeValues();
    void ResetSlot(TTavTestPlayerItem& Slot);
    bool FLoading = false;
};
