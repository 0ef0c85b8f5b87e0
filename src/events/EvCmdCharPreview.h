// Pieces of the hero and vehicle graphic dialogs: the animated walking preview of one character of a
// character sheet: the character's 72 x 128 block (three 24 x 32 steps across, four directions down) loaded
// from the "CharSet" folder, one step drawn doubled on a board filled with the sheet's colour 0. A timer
// steps the count: the step column by count mod 4, the direction every 16 counts.
#pragma once

#include "PaintBoxes.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <QList>
#include <QTimer>

#include <array>
#include <cstdint>
#include <string>

class QComboBox;
class QGroupBox;
class QHBoxLayout;

// A group titled Title with the preview on the left and the Side controls in a column beside it.
QGroupBox* NewPreviewGroup(const QString& Title, QWidget* Preview, const QList<QWidget*>& Side,
                           QWidget* Parent);
// The "Hero" caption with the list of heroes beside it.
QHBoxLayout* NewHeroRow(QComboBox* List, QWidget* Parent);

class TEvCmdWalkPreview : public TOpaquePaintBox {
    Q_OBJECT
public:
    static constexpr int BlockWidth = 72;
    static constexpr int BlockHeight = 128;

    struct TLayout {
        int BoardWidth;                   // the board is BoardWidth x 64
        int Left;                         // x of the doubled step on the board
        std::array<int, 4> DirectionRows; // y of the direction row by (count div 16) mod 4
        int Interval;                     // timer, ms
    };

    TEvCmdWalkPreview(QWidget* Parent, const TLayout& Layout);

    // Loads character Index of the sheet (origin (Index mod 4) x 72, (Index div 4) x 128);
    // a missing file or an index outside the sheet leaves the block empty. Repaints.
    void Load(const std::string& FileName, int32_t Index);
    // Drawn at opacity 160 instead of 255.
    void SetTranslucent(bool Translucent);
    // Restarts the animation at count 0.
    void Restart();
    // One timer step: the count grows and the preview repaints.
    void Timer1Timer();

    int Count = 0;
    QTimer Timer1;
    TVesperSheet Sheet;
    TVesperBoard Board;

private:
    void DrawBoard();
    TLayout FLayout;
    bool FTranslucent = false;
};
