// Play movie: one line of five parameters, P0 the position kind (0 given, 1 from variables),
// P1 and P2 the left and top edge (0 to 320, 0 to 240) or the numbers of the variables that hold
// them, P3 the width (1 to 320), P4 the height (1 to 240), the movie's file name (folder "Movie")
// as its string. OK needs a movie.
#pragma once

#include "EvCmdBase.h"
#include "EvCmdOperand.h"

#include <string>

class QPushButton;
class TDashBox;
class TDialEdit;

struct TMovieSettings {
    std::string FileName;
    int32_t PositionKind = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t XVariable = 1;
    int32_t YVariable = 1;
    int32_t Width = 320;
    int32_t Height = 240;
};
extern TMovieSettings LastMovie;

class TFormEvCmd11560 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd11560(QWidget* Owner);

    TDashBox* DashBox1;            // the movie
    TDialEdit* DialEdit1;          // width
    TDialEdit* DialEdit2;          // height
    TEvCmdRadioGroup RadioButtonA; // position kind
    TDialEdit* DialEditA1X;
    TDialEdit* DialEditA1Y;
    TEvCmdNumberBox* DashBoxA2X;
    TEvCmdNumberBox* DashBoxA2Y;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TMovieSettings& Settings() const { return FSettings; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void ShowValues();
    void DashBox1Click();
    TMovieSettings FSettings;
    QList<QWidget*> FDirect;
    QList<QWidget*> FByVariables;
};
