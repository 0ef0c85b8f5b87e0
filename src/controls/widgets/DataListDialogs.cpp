/*
 * Runs the two count dialogs and applies their result to a catalog. The calling function presets
 * Count, FormShow copies it into the edit, ButtonOkClick writes it back, and the function reads it
 * once the modal loop ends. On OK the list is refilled; on Cancel the function returns false
 * before touching the catalog.
 */
#include "DataListDialogs.h"

#include "Catalog.h"
#include "DataListHelpers.h"
#include "DialEdit.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "Hourglass.h"
#include "ModalDialogs.h"
#include "Utilities.h"

#include <QPushButton>
#include <QShowEvent>

#include <memory>

TFormDataMaxChange* FormDataMaxChange = nullptr;
TFormDataMultiCopy* FormDataMultiCopy = nullptr;

TFormDataCountBase::TFormDataCountBase(QWidget* Owner, const QString& Caption, const QString& GroupCaption)
    : QDialog(Owner)
{
    setWindowTitle(Caption);
    setFixedSize(292, 73);
    GroupBox1 = new TFakeGroupBox(this);
    GroupBox1->setGeometry(8, 8, 185, 57);
    GroupBox1->SetCaption(GroupCaption);
    DialEdit1 = new TDialEdit(GroupBox1);
    DialEdit1->move(12, 22);
    DialEdit1->SetMinValue(1);
    DialEdit1->SetMaxValue(5000);
    DialEdit1->SetValue(1);
    ButtonOk = new QPushButton(tr("OK"), this);
    ButtonOk->setGeometry(204, 12, 80, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(tr("Cancel"), this);
    ButtonCancel->setGeometry(204, 40, 80, 25);
    // OK goes to the subclass, which decides whether the dialog closes; Cancel always rejects.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormDataCountBase::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Filling the edit again then would discard what the user typed.
    if (!Event->spontaneous())
        FormShow();
    DialEdit1->setFocus();
}

TFormDataMaxChange::TFormDataMaxChange(QWidget* Owner)
    : TFormDataCountBase(Owner, tr("Change Maximum"), tr("Number of entries"))
{
    setObjectName(QStringLiteral("FormDataMaxChange"));
}

void TFormDataMaxChange::FormShow()
{
    DialEdit1->SetValue(Count);
}

void TFormDataMaxChange::ButtonOkClick()
{
    const int value = DialEdit1->Value();
    // Only a smaller number asks, since only that deletes entries. Any answer but Yes returns
    // without accept(), so the dialog stays open with Count unchanged.
    if (value < Count && AppMessageBox(QStringLiteral("The data that it was reduced are deleted. Ok?"),
                                       MB_YESNO | MB_ICONEXCLAMATION, this) != IDYES)
        return;
    Count = value;
    accept();
}

TFormDataMultiCopy::TFormDataMultiCopy(QWidget* Owner)
    : TFormDataCountBase(Owner, tr("Copy Several Entries"), tr("Entries to copy"))
{
    setObjectName(QStringLiteral("FormDataMultiCopy"));
}

void TFormDataMultiCopy::FormShow()
{
    // The limit is set first so that SetValue meets MaxCount rather than the base class's 5000.
    DialEdit1->SetMaxValue(MaxCount);
    DialEdit1->SetValue(Count);
}

void TFormDataMultiCopy::ButtonOkClick()
{
    Count = DialEdit1->Value();
    accept();
}

namespace {

// The page's left edge in its window's client area.
int PageLeft(QWidget* Page)
{
    return Page->window() == Page ? 0 : Page->mapTo(Page->window(), QPoint(0, 0)).x();
}

// Holds the process-wide variable for the dialog's lifetime.
template <class TForm> struct TShownForm {
    // Refers to the global pointer itself, so the destructor can clear it.
    TForm*& Variable;
    std::unique_ptr<TForm> Form;
    TShownForm(TForm*& V, QWidget* Owner) : Variable(V), Form(std::make_unique<TForm>(Owner))
    {
        Variable = Form.get();
    }
    // The body runs before the members are destroyed, so the variable is already null when the
    // form is deleted.
    ~TShownForm() { Variable = nullptr; }
};

} // namespace

bool ChangeDataMaximum(QWidget* Page, QListWidget* List, TCatalog& Catalog)
{
    TShownForm<TFormDataMaxChange> shown(FormDataMaxChange, Page->window());
    TFormDataMaxChange& form = *shown.Form;
    MoveToOwnerClientPos(&form, PageLeft(Page) + 14, 410);
    const int old = Catalog.GetCount();
    form.Count = old;
    if (ExecModal(form) != QDialog::Accepted)
        return false;
    // Paints at once the area the dialog covered, because the work below keeps the event loop from
    // doing it.
    Page->repaint();
    THourglass hourglass;
    const int count = form.Count;
    // At most one of the two loops runs: going from 5 to 8 creates ids 6, 7 and 8, and going from
    // 8 to 5 deletes them. An equal count skips both.
    for (int id = old + 1; id <= count; ++id)
        Catalog.GetOrCreate(id);
    for (int id = count + 1; id <= old; ++id)
        Catalog.DeleteById(id);
    FillDataList(List, Catalog);
    return true;
}

bool MultiCopyData(QWidget* Page, QListWidget* List, TCatalog& Catalog, unsigned ClipboardFormat,
                   const TCatalogItem& Current)
{
    TShownForm<TFormDataMultiCopy> shown(FormDataMultiCopy, Page->window());
    TFormDataMultiCopy& form = *shown.Form;
    MoveToOwnerClientPos(&form, PageLeft(Page) + 14, 32);
    // Counts Current itself: with 20 entries and id 5, the limit is 16, for ids 5 to 20.
    const int limit = Catalog.GetCount() - Current.Id + 1;
    form.MaxCount = limit;
    form.Count = limit;
    if (ExecModal(form) != QDialog::Accepted)
        return false;
    Page->repaint();
    THourglass hourglass;
    // Ids start at 1 but the start position at 0, so id 5 is passed as 4.
    Catalog.CopyToClipboard(ClipboardFormat, Current.Id - 1, form.Count);
    FillDataList(List, Catalog);
    return true;
}
