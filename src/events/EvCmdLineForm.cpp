/*
 * Runs a command dialog around hooks that the derived dialog supplies. Showing the form goes
 * through FillLists, Restore, ReadLine if there is a line, and UpdateControls; OK goes through
 * Remember, StringParam and Params, and then writes the block. The StoreOn helpers tie a control
 * to one field of the working values and keep a reference to it, so the field must live as long as
 * the control can report changes. The free functions build widgets for the dialogs.
 */
#include "EvCmdLineForm.h"

#include "DashBox.h"
#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdHeroTarget.h"
#include "EvCmdMessageParts.h"
#include "PaintBoxes.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormEvCmdLine::TFormEvCmdLine(QWidget* Owner, int32_t Code, const QString& Title)
    : TFormEvCmdBase(Owner, Code)
{
    setWindowTitle(Title);
    auto* layout = new QVBoxLayout(this);
    Content = new QVBoxLayout;
    layout->addLayout(Content);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
}

TFormEvCmdLine::~TFormEvCmdLine() = default;

void TFormEvCmdLine::FormShow()
{
    // Filling and showing change the controls, so the flag is held for the whole method; otherwise
    // the handlers would store these changes into the fields.
    TUpdating updating(*this);
    FillLists();
    Restore();
    // Starts from empty bodies, so showing the form again without a line does not keep those of an
    // earlier command.
    Bodies = std::make_unique<TEvCmdBlockBodies>();
    if (Lines && Lines->GetCount() > 0) {
        // Read over the restored values, so a field the line does not set keeps its remembered
        // value.
        ReadLine(*Lines->GetLine(0));
        Bodies = std::make_unique<TEvCmdBlockBodies>(*Lines);
    }
    UpdateControls();
}

void TFormEvCmdLine::ButtonOkClick()
{
    Remember();
    TTavEventScriptLine command(Code(), 0, StringParam());
    command.Params = Params();
    // The kept bodies live in their own lists, so Lines may be rewritten while they are copied.
    if (!Bodies)
        Bodies = std::make_unique<TEvCmdBlockBodies>();
    WriteEvCmdBlock(*Lines, command, *Bodies);
}

void TFormEvCmdLine::StoreOnChange(TDialEdit* Dial, int32_t& Field, bool Refresh)
{
    Dial->OnChange = [this, Dial, &Field, Refresh](QObject*) {
        if (Updating())
            return;
        Field = Dial->Value();
        if (Refresh)
            UpdateControls();
    };
}

void TFormEvCmdLine::StoreOnClick(QCheckBox* Box, int32_t& Field, bool Refresh)
{
    // Uses clicked because setChecked does not emit it.
    connect(Box, &QCheckBox::clicked, this, [this, &Field, Refresh](bool On) {
        if (Updating())
            return;
        Field = On ? 1 : 0;
        if (Refresh)
            UpdateControls();
    });
}

void TFormEvCmdLine::StoreOnClick(QCheckBox* Box, bool& Field, bool Refresh)
{
    connect(Box, &QCheckBox::clicked, this, [this, &Field, Refresh](bool On) {
        if (Updating())
            return;
        Field = On;
        if (Refresh)
            UpdateControls();
    });
}

void TFormEvCmdLine::StoreOnSelect(QComboBox* List, int32_t& Field, int Offset, bool Refresh)
{
    connect(List, &QComboBox::currentIndexChanged, this, [this, &Field, Offset, Refresh](int Index) {
        // Index -1 means no entry is selected, as when a list is cleared or the value is outside
        // it; the field must then keep its value.
        if (Updating() || Index < 0)
            return;
        // With Offset 1, entry 0 stores 1 and entry 4 stores 5.
        Field = Index + Offset;
        if (Refresh)
            UpdateControls();
    });
}

void TFormEvCmdLine::StoreOnChoose(TEvCmdRadioGroup& Buttons, int32_t& Field, bool Refresh)
{
    Buttons.OnChoose = [this, &Field, Refresh](int Tag) {
        if (Updating())
            return;
        Field = Tag;
        if (Refresh)
            UpdateControls();
    };
}

void TFormEvCmdLine::StoreOnPicked(TEvCmdNumberBox* Box, int32_t& Field)
{
    Box->OnPicked = [this, Box, &Field](bool NamesChanged) {
        // The flag is only raised here, so a later pick without a rename does not lose an earlier
        // one.
        if (NamesChanged)
            DataBaseChanged = true;
        Field = Box->Number();
        UpdateControls();
    };
}

TEvCmdHeroTarget* TFormEvCmdLine::AddHeroTarget(THeroTarget& Values)
{
    auto* target = new TEvCmdHeroTarget(Values, this);
    // Lets the group ignore changes while the whole dialog fills its controls, not just while the
    // group refreshes itself.
    target->Updating = UpdatingCheck();
    target->OnPicked = [this](bool NamesChanged) {
        if (NamesChanged)
            DataBaseChanged = true;
        UpdateControls();
    };
    Content->addWidget(target);
    return target;
}

QCheckBox* NewCheckBox(const QString& Caption, QWidget* Parent)
{
    return new QCheckBox(Caption, Parent);
}

TDialEdit* NewDial(int Min, int Max, QWidget* Parent)
{
    auto* dial = new TDialEdit(Parent);
    dial->SetMinValue(Min);
    dial->SetMaxValue(Max);
    dial->SetValue(Min);
    return dial;
}

TScrollFrame* NewPreviewFrame(int Width, int Height, QWidget* Parent)
{
    auto* frame = new TScrollFrame(Parent);
    frame->HorzScrollBar()->SetVisible(false);
    frame->VertScrollBar()->SetVisible(false);
    frame->SetClientSize(Width, Height);
    // Fixed only after the client size is set, because the frame's outer size follows from it.
    frame->setFixedSize(frame->size());
    return frame;
}

QGroupBox* NewRowGroup(const QString& Title, const QList<QWidget*>& Widgets, QWidget* Parent)
{
    auto* group = new QGroupBox(Title, Parent);
    auto* row = new QHBoxLayout(group);
    for (QWidget* widget : Widgets) {
        widget->setParent(group);
        // Boxes that show a caption take the room the row has.
        row->addWidget(widget, qobject_cast<TDashBox*>(widget) ? 1 : 0);
    }
    row->addStretch();
    return group;
}
