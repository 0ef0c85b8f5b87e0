// Base of every event command dialog, the remembered values several dialogs share, and the
// registry through which the command pickers find the dialog of a command code.
//
// A dialog never sees the list its command lives in: it is handed `Lines` (empty for a new
// command, else the command with its child and closing lines) and a few context values, and on
// OK it replaces `Lines` with the command's complete lines, the command line at indent 0.
// Cancel leaves `Lines` as it was. `DataBaseChanged` is read by whoever ran the dialog, whether
// or not it was confirmed.
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QPushButton;
class TTavEventScriptList;
class TTavEventItem;
class TTavMapTree;
class TTavMap;
class TTavMonGroupItem;

class TFormEvCmdBase : public QDialog {
    Q_OBJECT
public:
    TFormEvCmdBase(QWidget* Owner, int32_t Code);

    // The command code the dialog writes.
    int32_t Code() const { return FCode; }

    // Runs the dialog modally; true when it closed with OK. Dialogs that open no window of
    // their own override it.
    virtual bool Execute();

    bool DataBaseChanged = false;
    TTavEventScriptList* Lines = nullptr;
    int32_t EventNumber = 0;
    TTavEventItem* Event = nullptr;
    TTavMapTree* MapTree = nullptr;
    TTavMap* Map = nullptr;
    TTavMonGroupItem* MonsterGroup = nullptr;

    // Only the dialog of the hero name entry shows its help button.
    static bool ShowsHelpButton(int32_t Code);

protected:
    // Runs each time the dialog is shown, before the user sees it: copies the remembered
    // values in and reads line 0 of `Lines` over them.
    virtual void FormShow() {}
    // OK pressed: store the remembered values and rewrite `Lines`; the dialog then closes.
    virtual void ButtonOkClick() {}

    // OK runs ButtonOkClick and closes with Accepted; Cancel (and Esc) closes with Rejected.
    void ConnectOkCancel(QPushButton* Ok, QPushButton* Cancel);
    // Hidden and disabled unless the code's dialog keeps its help button.
    void SetUpHelpButton(QPushButton* Help);

    // True while the dialog fills its controls; change handlers then do nothing.
    bool Updating() const { return FUpdating; }
    class TUpdating {
    public:
        explicit TUpdating(TFormEvCmdBase& Form) : FForm(Form), FWas(Form.FUpdating)
        {
            Form.FUpdating = true;
        }
        ~TUpdating() { FForm.FUpdating = FWas; }
        TUpdating(const TUpdating&) = delete;
        TUpdating& operator=(const TUpdating&) = delete;

    private:
        TFormEvCmdBase& FForm;
        bool FWas;
    };

    void showEvent(QShowEvent* Ev) override;

private:
    int32_t FCode;
    bool FUpdating = false;
};

// ---- Remembered values shared by several dialogs (for the run only, never saved)

extern int32_t SharedPlaceMapVariable; // 10820, 10830, 10850
extern int32_t SharedPlaceXVariable;   // 10820, 10830, 10850, 10860, 10910, 10920
extern int32_t SharedPlaceYVariable;   // 10820, 10830, 10850, 10860, 10910, 10920
extern int32_t SharedScreenTransition; // 11010, 11020
extern int32_t SharedPictureNumber;    // 11110, 11120, 11130
extern std::string SharedPictureFile;  // 11110
// The look of a picture, shared by the show (all of it) and the move command (all but the
// scrolling and transparent colour values).
struct TSharedPictureSettings {
    int32_t PositionKind = 0; // 0 constant, 1 variables
    int32_t X = 160;
    int32_t Y = 120;
    int32_t XVariable = 1;
    int32_t YVariable = 1;
    bool FollowsScrolling = false;
    int32_t Zoom = 100;
    int32_t Transparency = 0;
    bool TransparentColor = true;
    int32_t Red = 100;
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
    int32_t Effect = 0;
    int32_t RotationSpeed = 5;
    int32_t RippleStrength = 5;
};
extern TSharedPictureSettings SharedPictureSettings; // 11110, 11120
extern int32_t SharedLabelNumber;                    // 12110, 12120
extern bool SharedWaitFlag;                          // 11030 to 11060, 11120, 11210, 11320, 13260
extern int32_t SharedEnemyMember;                    // 13110, 13120, 13130, 13150

// Puts every shared value back to its value at start-up.
void ResetSharedEvCmdValues();

// ---- Dialog registry

// Creates a code's dialog with the given owner.
using TEvCmdDialogFactory = std::function<std::unique_ptr<TFormEvCmdBase>(QWidget* Owner)>;

// The factory of a code; empty when no dialog exists for it. The dialogs built into the
// editor are registered on first use.
TEvCmdDialogFactory FindEvCmdDialog(int32_t Code);
bool HasEvCmdDialog(int32_t Code);
// Registers (or replaces) the dialog of a code; an empty factory removes it.
void RegisterEvCmdDialog(int32_t Code, TEvCmdDialogFactory Factory);

// Puts another factory in place of a code's dialog while it lives (tests use it).
class TScopedEvCmdDialog {
public:
    TScopedEvCmdDialog(int32_t Code, TEvCmdDialogFactory Factory);
    ~TScopedEvCmdDialog();
    TScopedEvCmdDialog(const TScopedEvCmdDialog&) = delete;
    TScopedEvCmdDialog& operator=(const TScopedEvCmdDialog&) = delete;

private:
    int32_t FCode;
    TEvCmdDialogFactory FPrevious;
};

// ---- Commands written at once, without a window of their own

// Empties `Lines` and adds one line of its code at indent 0, with no parameters and an empty
// string; Execute returns true.
class TFormEvCmdAtOnce : public TFormEvCmdBase {
    Q_OBJECT
public:
    TFormEvCmdAtOnce(QWidget* Owner, int32_t Code) : TFormEvCmdBase(Owner, Code) {}
    bool Execute() override;
};

// The loop: keeps the body of an edited loop and writes the loop line, the body one level
// deeper (one empty line when there is none) and the loop's end line.
class TFormEvCmd12210 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd12210(QWidget* Owner);
    bool Execute() override;
};
