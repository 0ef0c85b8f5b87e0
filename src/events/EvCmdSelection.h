// The fixed-or-variable choice of a database entry (an item, a hero): a radio button for a fixed
// entry with the list of the part's names (entry k stands for id k + 1), and one for the entry
// whose id a variable holds, with the variable's box. Stored as two parameters: the kind, then
// the id or the variable number.
#pragma once

#include "EvCmdOperand.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>

class QComboBox;
class TTavEventScriptLine;

// The kinds of a constant-or-variable operand and of a fixed-or-variable choice.
inline constexpr int32_t KindFixed = 0;
inline constexpr int32_t KindVariable = 1;

// Reads the kind at parameter Index and the value after it into Fixed or Variable as the kind
// says; any other kind reads neither value.
void ReadKindAndValue(const TTavEventScriptLine& Line, int Index, int32_t& Kind, int32_t& Fixed,
                      int32_t& Variable);
// The value parameter written for a kind: the fixed value, the variable number, or 0.
int32_t ValueOfKind(int32_t Kind, int32_t Fixed, int32_t Variable);

class TEvCmdSelection : public QWidget {
    Q_OBJECT
public:
    TEvCmdSelection(const QString& FixedCaption, const QString& VariableCaption, QWidget* Parent);

    // Replaces the list with Names.
    void SetNames(const QStringList& Names);
    // Checks the kind's button and enables the list or the variable box. For the fixed kind an
    // id above the list's count becomes 1 and its entry is selected; an id of 0 or below (or an
    // empty list) selects nothing.
    void Refresh(int32_t Kind, int32_t& Id, int32_t Variable);

    TEvCmdRadioGroup Buttons;
    QComboBox* ComboBox1;
    TEvCmdNumberBox* VariableBox;
};
