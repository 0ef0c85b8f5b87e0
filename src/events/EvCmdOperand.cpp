#include "EvCmdOperand.h"

#include "CodePage.h"
#include "DataNames.h"
#include "FormPlacement.h"
#include "ModalDialogs.h"
#include "SelSwitch.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include <memory>

TEvCmdNumberBox::TEvCmdNumberBox(TNumberBoxKind Kind, QWidget* Parent) : TDashBox(Parent), FKind(Kind)
{
    OnClick = [this](QObject*) { Pick(); };
    SetNumber(1);
}

void TEvCmdNumberBox::SetNumber(int32_t Number)
{
    FNumber = Number;
    SetText(CodePageToUnicode(FKind == TNumberBoxKind::Switch ? GetSwitchCaption(Number)
                                                              : GetVariableCaption(Number)));
}

namespace {

// The picker protocol, reading the names flag whatever the result.
template <class TForm>
bool RunNumberPicker(TForm*& Instance, QWidget* Owner, int32_t& Number, bool& NamesChanged)
{
    auto form = std::make_unique<TForm>(Owner);
    struct TRelease {
        TForm*& Variable;
        ~TRelease() { Variable = nullptr; }
    } release{Instance};
    Instance = form.get();
    CenterOnOwner(form.get());
    form->SelectedId = Number;
    const bool ok = ExecModal(*form) == QDialog::Accepted;
    NamesChanged = form->NamesChanged;
    if (ok)
        Number = form->SelectedId;
    return ok;
}

} // namespace

bool TEvCmdNumberBox::Pick()
{
    QWidget* owner = window();
    int32_t number = FNumber;
    bool namesChanged = false;
    const bool ok = FKind == TNumberBoxKind::Switch
                        ? RunNumberPicker(FormSelSwitch, owner, number, namesChanged)
                        : RunNumberPicker(FormSelVariable, owner, number, namesChanged);
    if (ok)
        FNumber = number;
    if (OnPicked)
        OnPicked(namesChanged);
    return ok;
}

QRadioButton* TEvCmdRadioGroup::Add(const QString& Caption, QWidget* Parent)
{
    auto* button = new QRadioButton(Caption, Parent);
    // Radio buttons in different groups of one dialog never uncheck each other by themselves.
    button->setAutoExclusive(false);
    const int tag = int(FButtons.size());
    FButtons.append(button);
    QObject::connect(button, &QRadioButton::clicked, button, [this, tag](bool) {
        SetChecked(tag);
        if (OnChoose)
            OnChoose(tag);
    });
    return button;
}

void TEvCmdRadioGroup::SetChecked(int Tag)
{
    for (int i = 0; i < FButtons.size(); ++i) {
        const QSignalBlocker block(FButtons[i]);
        FButtons[i]->setChecked(i == Tag);
    }
}
