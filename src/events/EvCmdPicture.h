// Show a picture (11110) and move a picture (11120): one layout of the line, a move writing 0
// where a show has a value that a move cannot change.
//   P0 the picture number (1 to 20); P1 the position kind (0 direct, 1 variables); P2, P3 the
//   centre x (-640 to 960) and y (-480 to 720) or their variables; P4 the picture follows the
//   map scrolling (show only); P5 zoom in percent (0 to 2000); P6 transparency in percent (0 to
//   100); P7 the transparent colour (show only); P8 to P11 red, green, blue and saturation in
//   percent (0 to 200); P12 the effect (0 none, 1 rotation, 2 ripple); P13 the rotation speed
//   or the ripple strength (1 to 9) of that effect, else 0. The show's string is the picture
//   file; a move adds P14, the move time in tenths of a second (0 to 1000), and P15, whether to
//   wait until the move ends.
// The look of the last shown picture is shared, so that a move starts from it.
#pragma once

#include "EvCmdBase.h"
#include "EvCmdLineForm.h"

#include <string>

class QCheckBox;
class QLabel;
class TDashBox;

// The move time a new move command starts with.
extern int32_t LastPictureMoveTime;

// The text of the other display attributes: the tone, and the effect with its speed or strength.
std::string PictureAttributesText(const TSharedPictureSettings& Settings);

class TFormEvCmdPicture : public TFormEvCmdLine {
    Q_OBJECT
public:
    TFormEvCmdPicture(QWidget* Owner, int32_t Code, const QString& Title, bool Move);

    TDialEdit* DialEdit1; // the number
    TDashBox* DashBox1;   // the picture file (show only)
    TEvCmdRadioGroup PositionButtons;
    QLabel* LabelX;
    TDialEdit* DialEditA1X;
    QLabel* LabelY;
    TDialEdit* DialEditA1Y;
    QLabel* LabelXVariable;
    TEvCmdNumberBox* DashBoxA2X;
    QLabel* LabelYVariable;
    TEvCmdNumberBox* DashBoxA2Y;
    QCheckBox* CheckBox1;                     // follows the map scrolling (show), wait until the end (move)
    TDialEdit* DialEdit2;                     // zoom
    TDialEdit* DialEdit3;                     // transparency
    TEvCmdRadioGroup TransparentColorButtons; // show only: tags 0 on, 1 off
    TDashBox* DashBox2;                       // the other display attributes
    TDialEdit* DialEdit4 = nullptr;           // the move time (move only)

    int32_t Number() const { return FNumber; }
    const std::string& FileName() const { return FFile; }
    const TSharedPictureSettings& Settings() const { return FSettings; }

    void UpdateControls() override;
    // The picture picker, preset with the current file.
    void DashBox1Click();
    // The sub-dialog of the tone and the effect.
    void DashBox2Click();

protected:
    void Restore() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    void Remember() override;
    std::vector<int32_t> Params() const override;
    std::string StringParam() const override { return FMove ? std::string() : FFile; }

private:
    bool FMove;
    int32_t FNumber = 1;
    std::string FFile;
    TSharedPictureSettings FSettings;
    int32_t FMoveTime = 10;
    int32_t FWait = 1;
};
