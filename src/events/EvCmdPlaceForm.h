// Base of the place command dialogs: the place group wired to the dialog (a picked variable or
// a new kind shows the values again, a rename marks the database changed).
#pragma once

#include "EvCmdLineForm.h"
#include "EvCmdPlaceOperand.h"

class TFormEvCmdPlaceBase : public TFormEvCmdLine {
    Q_OBJECT
public:
    TFormEvCmdPlaceBase(QWidget* Owner, int32_t Code, const QString& Title);

    TEvCmdPlaceOperand* Place = nullptr;
    const TEvCmdPlaceValues& PlaceValues() const { return FPlace; }

protected:
    // Adds the place group to the column.
    TEvCmdPlaceOperand* AddPlace(const QString& Title, bool WithMap, bool WithKind);
    // The direct place's picker; the cell of the edited map only, unless the command names a map.
    void PickPlace(const TMapPickerSetup& Setup);

    TEvCmdPlaceValues FPlace;
};

// Memorize a place (10820) and go to a memorized place (10830): three variables, for the map
// id, x and y (the ones the next place command offers). Three parameters: the three variables.
class TFormEvCmdPlaceVariables : public TFormEvCmdPlaceBase {
    Q_OBJECT
public:
    TFormEvCmdPlaceVariables(QWidget* Owner, int32_t Code, const QString& Title);

    void UpdateControls() override;

protected:
    void Restore() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    void Remember() override;
    std::vector<int32_t> Params() const override;
};
