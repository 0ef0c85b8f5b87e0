/*
 * Fills the dialog registry's entries for the flow control codes with factories, so a dialog is
 * built only when its factory is called, with the owner passed then.
 */
#include "EvCmdFlowControl.h"

#include "EvCmd12010.h"
#include "EvCmd12110.h"
#include "EvCmd12330.h"
#include "EvCmd12410.h"
#include "EvCmdCodes.h"

void RegisterFlowControlDialogs(std::map<int32_t, TEvCmdDialogFactory>& Table)
{
    Table[EvCmd::ConditionalBranch] = [](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> {
        return std::make_unique<TFormEvCmd12010>(Owner);
    };
    // Both codes share one dialog; the factory captures the code by value because it is called
    // after the loop variable is gone.
    for (int32_t code : {EvCmd::SetLabel, EvCmd::JumpToLabel})
        Table[code] = [code](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> {
            return std::make_unique<TFormEvCmd12110>(Owner, code);
        };
    Table[EvCmd::CallEvent] = [](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> {
        return std::make_unique<TFormEvCmd12330>(Owner);
    };
    Table[EvCmd::Comment] = [](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> {
        return std::make_unique<TFormEvCmd12410>(Owner);
    };
}
