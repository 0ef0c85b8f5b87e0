// Change vehicle graphic: one line of two parameters, P0 the vehicle (0 small ship, 1 big ship,
// 2 airship), P1 the character index within the sheet (0 to 7), the sheet's file name (folder
// "CharSet") as its string.
#pragma once

#include "EvCmdBase.h"
#include "EvCmdOperand.h"

#include <string>

class QPushButton;
class TEvCmdWalkPreview;

extern int32_t LastVehicleGraphicKind;

class TFormEvCmd10650 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10650(QWidget* Owner);

    TEvCmdRadioGroup RadioButtons; // tags 0, 1, 2
    TEvCmdWalkPreview* ScrollFrame1;
    QPushButton* Button1; // the walking graphic picker
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    int32_t Vehicle() const { return FVehicle; }
    const std::string& FileName() const { return FFileName; }
    int32_t Index() const { return FIndex; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void TakeSystemGraphic();
    void RadioButtonClick(int Tag);
    void Button1Click();
    int32_t FVehicle = 0;
    std::string FFileName;
    int32_t FIndex = 0;
};
