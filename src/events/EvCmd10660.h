// Change system music: one line of five parameters, P0 the music kind (0 battle, 1 battle end,
// 2 inn, 3 small ship, 4 big ship, 5 airship, 6 game over), P1 the fade-in time in ms, P2 the
// volume, P3 the tempo, P4 the balance, the music's file name ("(OFF)" for none) as its
// string. Also the base of the system sound command.
#pragma once

#include "EvCmdBase.h"
#include "TD_System.h"

#include <QStringList>

#include <string>

class QComboBox;
class QPushButton;
class TDashBox;
class TTavEventScriptLine;

extern int32_t LastSystemMusicKind;

// A kind of system music or sound chosen from a list, and the music or sound setting it gets,
// starting from the system record's current one.
class TEvCmdSystemAudioForm : public TFormEvCmdBase {
    Q_OBJECT
public:
    TEvCmdSystemAudioForm(QWidget* Owner, int32_t Code, int32_t& RememberedKind, const QStringList& Kinds);

    QComboBox* ComboBox1; // the kinds
    TDashBox* DashBox1;   // the music or sound; opens its picker
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    int32_t Kind() const { return FKind; }

protected:
    // The setting := a copy of the system record's setting of the kind (none for a kind
    // outside the list).
    virtual void TakeSystemSetting() = 0;
    // The setting from an edited line (P0, the kind, is read already).
    virtual void ReadSetting(const TTavEventScriptLine& Line) = 0;
    // Runs the picker on a copy of the setting; OK copies it back.
    virtual bool PickSetting() = 0;
    virtual std::string SettingName() const = 0;
    // The command's line, added to the emptied `Lines`.
    virtual void WriteLine() = 0;
    void FormShow() override;
    void ButtonOkClick() override;

    int32_t FKind = 0;

private:
    void ShowValues();
    int32_t& FRememberedKind;
};

class TFormEvCmd10660 : public TEvCmdSystemAudioForm {
    Q_OBJECT
public:
    explicit TFormEvCmd10660(QWidget* Owner);

    const TTavMusic& Music() const { return FMusic; }

protected:
    void TakeSystemSetting() override;
    void ReadSetting(const TTavEventScriptLine& Line) override;
    bool PickSetting() override;
    std::string SettingName() const override { return FMusic.FileName; }
    void WriteLine() override;

private:
    TTavMusic FMusic;
};
