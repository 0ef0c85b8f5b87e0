// The fixed-or-variable choice of a database entry (an item, a hero): a radio button for a fixed
// entry with the list of the part's names (entry k stands for id k + 1), and one for the entry
// whose id a variable holds, with the variable's box. Stored as two parameters: the kind, then
// the id or the variable number.
#pragma once

#include "CodePage.h"
#include "EvCmdOperand.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;
class QGroupBox;
class TDialEdit;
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

// Fills List with the names of a database part's entries in catalog order (entry k stands for
// id k + 1; empty when the part is missing), without running its change handlers.
template <class TPart> void FillNames(QComboBox* List, const TPart* Part);
void FillNames(QComboBox* List, const QStringList& Names);
// Selects entry Id - 1 without running the list's change handlers; an id outside the list
// selects nothing, so that the caller keeps the stored id until the user picks an entry.
void SelectEntryOfId(QComboBox* List, int32_t Id);
// Selects entry Index without running the list's change handlers; an index outside the list
// selects nothing.
void SelectListIndex(QComboBox* List, int32_t Index);

class TEvCmdSelection : public QWidget {
    Q_OBJECT
public:
    TEvCmdSelection(const QString& FixedCaption, const QString& VariableCaption, QWidget* Parent);

    // Replaces the list with the names of a database part's entries, in catalog order (none when
    // the part is missing).
    template <class TPart> void SetNamesOf(const TPart* Part)
    {
        QStringList names;
        if (Part)
            for (int i = 0; i < Part->GetCount(); ++i)
                names.append(CodePageToUnicode(Part->GetItem(i)->Name));
        SetNames(names);
    }
    void SetNames(const QStringList& Names);
    // Unless Updating, choosing list entry k stores id k + 1 in Id.
    void StoreIdOnSelect(int32_t& Id, std::function<bool()> Updating);
    // Checks the kind's button and enables the list or the variable box. For the fixed kind an
    // id above the list's count becomes 1 and its entry is selected; an id of 0 or below (or an
    // empty list) selects nothing.
    void Refresh(int32_t Kind, int32_t& Id, int32_t Variable);
    // The same, but an id outside the list selects nothing and is kept.
    void RefreshKeepingId(int32_t Kind, int32_t Id, int32_t Variable);

    TEvCmdRadioGroup Buttons;
    QComboBox* ComboBox1;
    TEvCmdNumberBox* VariableBox;
};

template <class TPart> void FillNames(QComboBox* List, const TPart* Part)
{
    QStringList names;
    if (Part)
        for (int i = 0; i < Part->GetCount(); ++i)
            names.append(CodePageToUnicode(Part->GetItem(i)->Name));
    FillNames(List, names);
}

// ---- Pieces the money, item and party dialogs build alike

// A group box titled Title holding one row of radio buttons with Captions.
QGroupBox* NewRadioRow(const QString& Title, const QStringList& Captions, TEvCmdRadioGroup& Buttons,
                       QWidget* Parent);
// A group box titled Title holding a constant-or-variable operand whose constant is one dial of
// Min to Max (value Min).
QGroupBox* NewDialOperand(const QString& Title, int Min, int Max, TEvCmdOperand*& Operand, TDialEdit*& Dial,
                          QWidget* Parent);
// A group box titled Title holding a fixed-or-variable choice.
QGroupBox* NewSelectionGroup(const QString& Title, TEvCmdSelection*& Selection, QWidget* Parent);
// Unless Updating, a click on one of Buttons stores its tag in Field and runs Refresh (when given).
void StoreTagOnChoose(TEvCmdRadioGroup& Buttons, int32_t& Field, std::function<bool()> Updating,
                      std::function<void()> Refresh = {});
// After the box's picker: a rename sets DataBaseChanged, the box's number goes to Number, and
// Refresh runs.
void StoreNumberOnPicked(TEvCmdNumberBox* Box, int32_t& Number, bool& DataBaseChanged,
                         std::function<void()> Refresh);
