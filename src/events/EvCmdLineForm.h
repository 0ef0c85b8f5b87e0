// The frame most command dialogs share: a column of groups above the OK, Cancel and Help row;
// FormShow fills the lists, copies the remembered values in, reads line 0 of `Lines` over them
// and shows them; OK stores the remembered values and writes the command's line. A block command
// keeps the bodies it was given: OK writes them between the case lines its settings call for.
#pragma once

#include "EvCmdBase.h"
#include "EvCmdOperand.h"

#include <QVBoxLayout>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TDialEdit;
class TScrollFrame;
class TEvCmdBlockBodies;
class TEvCmdHeroTarget;
struct THeroTarget;
class TTavEventScriptLine;

class TFormEvCmdLine : public TFormEvCmdBase {
    Q_OBJECT
public:
    TFormEvCmdLine(QWidget* Owner, int32_t Code, const QString& Title);
    ~TFormEvCmdLine() override;

    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    // Shows the working values; handlers that change which controls apply call it.
    virtual void UpdateControls() = 0;

protected:
    void FormShow() override;
    void ButtonOkClick() override;

    // Lists the dialog fills before anything is read (default none).
    virtual void FillLists() {}
    // Copies the remembered values into the working values.
    virtual void Restore() = 0;
    // Reads line 0 over them.
    virtual void ReadLine(const TTavEventScriptLine& Line) = 0;
    // Stores the working values as the remembered ones.
    virtual void Remember() = 0;
    // The parameters and the string of the line OK writes.
    virtual std::vector<int32_t> Params() const = 0;
    virtual std::string StringParam() const { return {}; }

    // The column between the title and the button row.
    QVBoxLayout* Content;
    // The bodies of the edited block command (none for a new command or a one-line command).
    std::unique_ptr<TEvCmdBlockBodies> Bodies;

    // Handler pieces: each does nothing while the dialog fills its controls, stores the
    // control's value in Field and then, when Refresh is set, shows the values again.
    std::function<bool()> UpdatingCheck()
    {
        return [this] { return Updating(); };
    }
    std::function<void()> Refresher()
    {
        return [this] { UpdateControls(); };
    }
    void StoreOnChange(TDialEdit* Dial, int32_t& Field, bool Refresh = false);
    void StoreOnClick(QCheckBox* Box, int32_t& Field, bool Refresh = false);
    void StoreOnClick(QCheckBox* Box, bool& Field, bool Refresh = false);
    // Entry k stores k + Offset (1 for the lists of database parts, 0 for fixed lists).
    void StoreOnSelect(QComboBox* List, int32_t& Field, int Offset, bool Refresh = false);
    void StoreOnChoose(TEvCmdRadioGroup& Buttons, int32_t& Field, bool Refresh = false);
    // After the box's picker: a rename marks the database changed, the number goes to Field.
    void StoreOnPicked(TEvCmdNumberBox* Box, int32_t& Field);
    // Adds the hero target group to the column, editing Values; FillLists must list the heroes
    // (FillHeroes) and UpdateControls show it (Refresh).
    TEvCmdHeroTarget* AddHeroTarget(THeroTarget& Values);
};

// A dialog whose working values are one struct, remembered as a whole in a module value.
template <class TValues> class TFormEvCmdValues : public TFormEvCmdLine {
public:
    TFormEvCmdValues(QWidget* Owner, int32_t Code, const QString& Title, TValues& Last)
        : TFormEvCmdLine(Owner, Code, Title), FLast(Last)
    {
    }
    const TValues& Values() const { return FValues; }

protected:
    void Restore() override { FValues = FLast; }
    void Remember() override { FLast = FValues; }
    TValues FValues;
    TValues& FLast;
};

// ---- Building pieces

// A check box inside Parent's layout-less group (the caller places it).
QCheckBox* NewCheckBox(const QString& Caption, QWidget* Parent);
// A dial of Min to Max showing Min.
TDialEdit* NewDial(int Min, int Max, QWidget* Parent);
// A scroll frame without scroll bars whose client area keeps the size (a preview).
TScrollFrame* NewPreviewFrame(int Width, int Height, QWidget* Parent);
// A group titled Title with the widgets in one row.
QGroupBox* NewRowGroup(const QString& Title, const QList<QWidget*>& Widgets, QWidget* Parent);
