/*
 * Holds the dialog shared by the system music and system sound commands, and the music command
 * itself. The base form owns the kind, the widgets and the flow, while the derived class owns the
 * setting and supplies the hooks that load, pick, name and write it. FormShow or a new kind loads
 * the setting, ShowValues displays it, and OK empties `Lines` before WriteLine adds the one new
 * line.
 */
#include "EvCmd10660.h"

#include "CodePage.h"
#include "DashBox.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "PickerProtocol.h"
#include "SelMusic.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int32_t LastSystemMusicKind = 0;

// RememberedKind is kept as a reference and written on OK, so the variable passed in has to
// outlive the form. The setting hooks are not called here, because the derived part does not exist
// yet during this constructor; the first load waits for FormShow.
TEvCmdSystemAudioForm::TEvCmdSystemAudioForm(QWidget* Owner, int32_t Code, int32_t& RememberedKind,
                                             const QStringList& Kinds)
    : TFormEvCmdBase(Owner, Code), FRememberedKind(RememberedKind)
{
    ComboBox1 = new QComboBox(this);
    // Filled before the signal is connected below, so the index change Qt reports for the first
    // entry does not reach the handler.
    FillNames(ComboBox1, Kinds);
    DashBox1 = new TDashBox(this);
    DashBox1->setMinimumWidth(200);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Kind"), this), 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(new QLabel(Code == EvCmd::ChangeSystemBGM ? tr("Music") : tr("Sound"), this), 1, 0);
    grid->addWidget(DashBox1, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // Qt reports -1 when no entry is current, which is not a kind and must not be stored.
        if (Updating() || Index < 0)
            return;
        FKind = Index;
        TakeSystemSetting();
        ShowValues();
    });
    DashBox1->OnClick = [this](QObject*) {
        if (PickSetting())
            ShowValues();
    };
}

void TEvCmdSystemAudioForm::FormShow()
{
    FKind = FRememberedKind;
    // Runs before the line is read, so a new command starts from the system record's setting for
    // the remembered kind. For an edited line ReadSetting then overwrites it.
    TakeSystemSetting();
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FKind = line.GetParam(0);
        ReadSetting(line);
    }
    ShowValues();
}

void TEvCmdSystemAudioForm::ShowValues()
{
    // Without the guard, selecting the kind would run the list's handler, which would load the
    // system setting over one read from a line or picked by the user.
    TUpdating updating(*this);
    SelectListIndex(ComboBox1, FKind);
    DashBox1->SetText(CodePageToUnicode(SettingName()));
}

void TEvCmdSystemAudioForm::ButtonOkClick()
{
    FRememberedKind = FKind;
    Lines->Clear();
    WriteLine();
}

TFormEvCmd10660::TFormEvCmd10660(QWidget* Owner)
    : TEvCmdSystemAudioForm(Owner, EvCmd::ChangeSystemBGM, LastSystemMusicKind,
                            {tr("Battle"), tr("Battle end"), tr("Inn"), tr("Small ship"), tr("Big ship"),
                             tr("Airship"), tr("Game over")})
{
    setWindowTitle(tr("Change System BGM"));
}

void TFormEvCmd10660::TakeSystemSetting()
{
    // Kind k is system music k + 1: the title music has no kind.
    if (DbSystem && FKind >= 0 && FKind + TTavSystem::msBattle < TTavSystem::MusicCount)
        FMusic.Assign(DbSystem->Musics[size_t(FKind + TTavSystem::msBattle)]);
}

// The parameter numbers have to match the order in WriteLine. P0 is missing here because FormShow
// has already read it into FKind.
void TFormEvCmd10660::ReadSetting(const TTavEventScriptLine& Line)
{
    FMusic.FileName = Line.StringParam;
    FMusic.FadeIn = Line.GetParam(1);
    FMusic.Volume = Line.GetParam(2);
    FMusic.Tempo = Line.GetParam(3);
    FMusic.Balance = Line.GetParam(4);
}

bool TFormEvCmd10660::PickSetting()
{
    return RunPicker(
        FormSelMusic, this, [this](TFormSelMusic& Form) { Form.Music.Assign(FMusic); },
        [this](TFormSelMusic& Form) { FMusic.Assign(Form.Music); });
}

void TFormEvCmd10660::WriteLine()
{
    Lines->Add(EvCmd::ChangeSystemBGM, 0, FMusic.FileName,
               {FKind, FMusic.FadeIn, FMusic.Volume, FMusic.Tempo, FMusic.Balance});
}
