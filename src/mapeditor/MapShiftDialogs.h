// Two small questions around maps: by how many cells and in which direction a map's contents
// move (the map tree panel then calls TTavMap::Shift), and which vehicle's start position the
// event layer sets.
#pragma once

#include "FormTavBase.h"

class QPushButton;
class TTavMap;
class QRadioButton;
class TDialEdit;

class TFormMapShift : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormMapShift(QWidget* Owner = nullptr);

    // Input.
    int MapWidth = 20;
    int MapHeight = 15;
    // Output on OK.
    int DX = 0;
    int DY = 0;

    QRadioButton* RadioUp;
    QRadioButton* RadioLeft;
    QRadioButton* RadioRight;
    QRadioButton* RadioDown;
    TDialEdit* DialEdit1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The remembered direction (keypad codes 8, 4, 6, 2; 0 before the first shift) and amount.
    static int LastDirection;
    static int LastAmount;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void DirectionClick(QRadioButton* Button);
    void ButtonOkClick();
};

class TFormMapShipPos : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormMapShipPos(QWidget* Owner = nullptr);

    // Output on OK: 1 small ship, 2 large ship, 3 airship.
    int Vehicle = 1;

    QRadioButton* RadioButtons[3];
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ButtonOkClick();
};

// Runs the shift question for a map of that size; true on OK with the offsets in Dx and Dy.
bool AskMapShift(QWidget* Owner, int MapWidth, int MapHeight, int& Dx, int& Dy);
// Asks and, on OK, moves the map's contents (wrapping round) and marks it modified.
bool ShiftMapByDialog(QWidget* Owner, TTavMap& Map);
// Runs the vehicle question; true on OK with 1 to 3 in Vehicle.
bool AskVehicle(QWidget* Owner, int& Vehicle);
