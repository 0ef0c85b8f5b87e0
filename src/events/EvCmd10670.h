// Change system sound: one line of four parameters, P0 the sound kind (0 cursor move,
// 1 decision, 2 cancel, 3 buzzer, 4 battle start, 5 escape, 6 enemy attack, 7 enemy damaged,
// 8 ally damaged, 9 evasion, 10 enemy defeated, 11 item use), P1 the volume, P2 the tempo,
// P3 the balance, the sound's file name ("(OFF)" for none) as its string.
#pragma once

#include "EvCmd10660.h"

extern int32_t LastSystemSoundKind;

class TFormEvCmd10670 : public TEvCmdSystemAudioForm {
    Q_OBJECT
public:
    explicit TFormEvCmd10670(QWidget* Owner);

    const TTavSound& Sound() const { return FSound; }

protected:
    void TakeSystemSetting() override;
    void ReadSetting(const TTavEventScriptLine& Line) override;
    bool PickSetting() override;
    std::string SettingName() const override { return FSound.FileName; }
    void WriteLine() override;

private:
    TTavSound FSound;
};
