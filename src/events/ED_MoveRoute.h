// The move route editor: a route of move commands built from 42 command buttons, with its
// repeat and skip flags, the frequency and, for the move-route command, the target character.
// It serves the event editor for a page's custom route (page mode) and the move-route command
// 11330 (command mode), which stores the route in its line's parameters:
//
//     P0 target, P1 frequency, P2 repeating (0, 1), P3 skip blocked moves (0, 1), then the
//     route's packed block, one byte per parameter (0 to 255).
//
// Entry points: EditPageMoveRoute and EditMoveRouteCommand below.
#pragma once

#include "FormTavBase.h"
#include "TD_MoveRoute.h"
#include "TD_System.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QRadioButton;
class TButtonList;
class TSmartListBox;
class TTavEventItem;
class TTavEventPageItem;
class TTavEventScriptLine;
class TTavEventScriptList;
class TTavMap;
class TTavMapTree;

inline constexpr const char* MoveRouteModule = "ED_MoveRoute";
// Clipboard format of one move command.
inline constexpr unsigned ClipboardFormatMoveCommand = 567;
// The buttons add commands only while the route is shorter than this; a longer route (reached
// by pasting) is refused by OK.
inline constexpr int MaxMoveRouteCommands = 200;

// The move command code of each command button, by button index.
extern const std::array<int32_t, TTavMoveCode::Count> MoveRouteButtonCodes;

// The line of a move command in the route list: "<>" and its name, or for the commands with
// arguments the switch, the graphic or the sound.
std::string GetMoveLineText(const TTavMoveRouteItem& Command);

// The block of format 567: a 32-bit little-endian byte count n, then the n bytes of the packed
// command.
std::string EncodeMoveCommandBlock(const TTavMoveRouteItem& Command);
// False for a damaged block: shorter than its count, a command cut short, bytes left over
// after it, or a code outside 0 to 41.
bool DecodeMoveCommandBlock(const std::string& Block, TTavMoveRouteItem& Command);

// The 11330 line of a route: code 11330, indent 0, no text, the parameters above.
void WriteMoveRouteLine(TTavEventScriptLine& Line, int32_t Target, int32_t Frequency, TTavMoveRoute& Route);
// Reads target, frequency, the flags and the route (the low byte of each parameter from P4 on)
// from a 11330 line. False when the route bytes cannot be read whole (the route then holds the
// commands read before the damage).
bool ReadMoveRouteLine(const TTavEventScriptLine& Line, int32_t& Target, int32_t& Frequency,
                       TTavMoveRoute& Route);

// Remembered for the run (never saved).
extern int32_t LastRouteTarget;
extern int32_t LastRouteFrequency;
extern int32_t LastRouteSwitch;
extern TTavSound LastRouteSound;
struct TRouteGraphic {
    std::string Name;
    int32_t Index = 0;
};
extern TRouteGraphic LastRouteGraphic;
// Puts the remembered values back to their start-up values.
void ResetMoveRouteRemembered();

class TFormEDMoveRoute : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEDMoveRoute(QWidget* Owner = nullptr);
    ~TFormEDMoveRoute() override;

    // Set by the caller before the dialog is shown, read back on OK.
    TTavMoveRoute Route;
    bool DataBaseChanged = false;
    bool PageMode = false;
    int32_t Target = 0; // 0: none given (a new command)
    int32_t Frequency = 3;
    int32_t EventNumber = 0;
    TTavEventItem* Event = nullptr;
    TTavMapTree* MapTree = nullptr;
    TTavMap* Map = nullptr;
    std::string GraphicName;
    int32_t GraphicIndex = 0;

    // The ids behind the target list's entries (command mode).
    const std::vector<int32_t>& Targets() const { return FTargets; }

    TSmartListBox* RouteList;
    QMenu* RouteMenu;
    QAction* MenuCut;
    QAction* MenuCopy;
    QAction* MenuPaste;
    QAction* MenuDelete;
    TButtonList* CommandButtons;
    TButtonList* DeleteButtons; // 0 Delete, 1 Delete all
    QComboBox* TargetList;
    QCheckBox* CheckRepeating;
    QCheckBox* CheckSkipBlocked;
    std::array<QRadioButton*, 8> FrequencyButtons{};
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    // The cursor: the route list's line (the final "<>" line is the route's count).
    int Cursor() const;
    void SetCursor(int Line);

    // The operations of the buttons and the menu.
    void CommandButtonClick(int Index);
    void DeleteCommand();
    void DeleteAllCommands();
    void CopyCommand();
    void CutCommand();
    void PasteCommand();
    // Enables the menu's entries for the cursor and the clipboard.
    void UpdateRouteMenu();

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FormShow();
    void RebuildRouteList();
    void RefreshControls();
    // Inserts the command at the cursor with its line; the cursor stays on its line.
    void InsertAtCursor(std::unique_ptr<TTavMoveRouteItem> Command);
    bool CursorOnCommand() const;
    void ButtonOkClick();

    std::vector<int32_t> FTargets;
    bool FUpdating = false;
};

// Page mode: edits the page's custom route and frequency in the move route editor placed at
// ClientPos of Owner's client area. On OK the page takes them back. DataBaseChanged is set
// when the editor's switch picker renamed switches, whatever the result. True on OK.
bool EditPageMoveRoute(QWidget* Owner, const QPoint& ClientPos, TTavEventPageItem& Page,
                       bool& DataBaseChanged);

// Command mode: edits the 11330 command held in Lines (empty for a new command) with the
// context of the event being edited; the editor is centred on Owner and captioned Caption. On
// OK Lines holds the one packed line. A command whose route bytes are damaged is not opened:
// a message says so and false is returned. DataBaseChanged as above. True on OK.
bool EditMoveRouteCommand(QWidget* Owner, const QString& Caption, TTavEventScriptList& Lines,
                          int32_t EventNumber, TTavEventItem* Event, TTavMapTree* MapTree, TTavMap* Map,
                          bool& DataBaseChanged);
