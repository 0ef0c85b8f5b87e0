// Flash screen: one line of six parameters, P0 red, P1 green, P2 blue (each 0 to 31), P3 the
// strength (0 to 31), P4 the time in tenths of a second (0 to 1000), P5 wait until the flash
// ends (1 yes, 0 no). Also offered in battle events, and the base of the character flash.
#pragma once

#include "EvCmdBase.h"

#include <vector>

class QCheckBox;
class QPushButton;
class QVBoxLayout;
class TDialEdit;
class TEvCmdFlashGroup;
class TEvCmdFlashSample;
class TEvCmdTimeAndWait;
class TTavEventScriptLine;

struct TFlashSettings {
    int32_t Red = 31;
    int32_t Green = 31;
    int32_t Blue = 31;
    int32_t Strength = 31;
    int32_t Time = 5;
};
extern TFlashSettings LastScreenFlash;

// A flash colour with its strength, time and wait flag; the wait flag is the one shared by the
// commands that can wait.
class TEvCmdFlashForm : public TFormEvCmdBase {
    Q_OBJECT
public:
    TEvCmdFlashForm(QWidget* Owner, int32_t Code, TFlashSettings& Remembered);

    // Its pairs are the sliders 1 to 4 beside the dials 1 to 4.
    TEvCmdFlashGroup* FlashGroup;
    TEvCmdFlashSample* ScrollFrame1;
    TEvCmdTimeAndWait* TimeAndWait;
    TDialEdit* DialEdit5; // time
    QCheckBox* CheckBox1; // wait
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TFlashSettings& Values() const { return FValues; }
    bool Wait() const { return FWait; }

protected:
    // The remembered values and the shared wait flag.
    void TakeRemembered();
    void StoreRemembered() const;
    // Red, green, blue, strength, time and wait from parameter First on.
    void ReadFlash(const TTavEventScriptLine& Line, int First);
    // The colour dials (their sliders and the sample follow), then the time and the wait flag.
    void ShowFlash();
    // Red, green, blue, strength, time and wait as written.
    std::vector<int32_t> FlashParams() const;

    // The form's rows: the flash group, the time and wait, the buttons.
    QVBoxLayout* FormLayout;

private:
    TFlashSettings& FRemembered;
    TFlashSettings FValues;
    bool FWait = true;
};

class TFormEvCmd11040 : public TEvCmdFlashForm {
    Q_OBJECT
public:
    explicit TFormEvCmd11040(QWidget* Owner);

protected:
    void FormShow() override;
    void ButtonOkClick() override;
};
