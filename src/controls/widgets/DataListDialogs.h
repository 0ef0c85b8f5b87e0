// The two dialogs that every database page offers on its list: change the maximum number of
// entries, and copy several consecutive entries to the clipboard; and the calls that run them.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class TCatalog;
class TCatalogItem;
class TDialEdit;
class TFakeGroupBox;

// Shared layout of the two dialogs: a dial edit inside a group frame, OK and Cancel.
class TFormDataCountBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormDataCountBase(QWidget* Owner, const QString& Caption, const QString& GroupCaption);

    TFakeGroupBox* GroupBox1;
    TDialEdit* DialEdit1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* Event) override;
    virtual void FormShow() = 0;
    virtual void ButtonOkClick() = 0;
};

class TFormDataMaxChange : public TFormDataCountBase {
    Q_OBJECT
public:
    explicit TFormDataMaxChange(QWidget* Owner);
    int Count = 0;

protected:
    void FormShow() override;
    void ButtonOkClick() override;
};

class TFormDataMultiCopy : public TFormDataCountBase {
    Q_OBJECT
public:
    explicit TFormDataMultiCopy(QWidget* Owner);
    int Count = 0;
    int MaxCount = 0;

protected:
    void FormShow() override;
    void ButtonOkClick() override;
};

// The dialog being shown by the calls below (and by the switch and variable pickers), else null.
extern TFormDataMaxChange* FormDataMaxChange;
extern TFormDataMultiCopy* FormDataMultiCopy;

// Runs the change-maximum dialog over the page's list and catalog; on OK grows the catalog
// with default entries or deletes the ids above the new count, then refills the list. True
// when the user pressed OK.
bool ChangeDataMaximum(QWidget* Page, QListWidget* List, TCatalog& Catalog);
// Runs the multi-copy dialog (at most the entries from Current to the end) and copies that
// many consecutive entries from Current on to the clipboard in one block. True on OK.
bool MultiCopyData(QWidget* Page, QListWidget* List, TCatalog& Catalog, unsigned ClipboardFormat,
                   const TCatalogItem& Current);
