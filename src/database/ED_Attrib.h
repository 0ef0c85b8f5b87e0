// The attributes page of the database window: name, weapon or magic attribute, and the effect
// rates against the five resistance ranks.
#pragma once

#include "ED_DataBasePage.h"

class QRadioButton;
class TTavAttribItem;

extern TDataListPosition EDAttribListPosition;

class TFormEDAttrib : public TDataListPage {
    Q_OBJECT
public:
    static constexpr unsigned ClipboardNumber = 580;
    static constexpr int NameBytes = 8;
    explicit TFormEDAttrib(QWidget* Owner);

    TOverEdit* OverEdit1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    TDialEdit* DialEdit1;
    TDialEdit* DialEdit2;
    TDialEdit* DialEdit3;
    TDialEdit* DialEdit4;
    TDialEdit* DialEdit5;

    TTavAttribItem* Entry() const;

protected:
    void LoadEntry() override;
};
