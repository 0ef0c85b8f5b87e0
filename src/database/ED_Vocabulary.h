// The vocabulary page of the database window: the game's 120 terms and message texts, edited
// in place on five sub-pages that the page hosts one at a time in its own tab control.
#pragma once

#include "ED_DataBasePage.h"

#include <QPointer>

#include <array>
#include <map>
#include <string>
#include <vector>

class QTabBar;

// One edit of a sub-page: its name suffix ("A10"), the vocabulary field it edits, the field's
// byte limit, its caption and the parts of the message the player inserts before it.
struct TVocabEditInfo {
    const char* Name;
    int FieldId;
    int MaxBytes;
    const char* Caption;
    const char* Inserted = nullptr;
};

// A group box of edits at a fixed place of the sub-page, its rows in one or two columns.
struct TVocabGroupInfo {
    const char* Caption;
    int X, Y, Width, Height;
    int Columns;
    std::vector<TVocabEditInfo> Edits;
};

// Base of the five sub-pages: builds the groups, fills every edit from its field on creation
// (with the loading flag set) and writes each edit's text into its field as it changes.
class TFormEDVocabPage : public TFormDataBaseBase {
    Q_OBJECT
public:
    TFormEDVocabPage(QWidget* Owner, const std::vector<TVocabGroupInfo>& Groups);

    // The edit "OverEdit" + Name; null for a name the sub-page lacks.
    TOverEdit* Edit(const std::string& Name) const;
    bool Loading = false;

private:
    void EditChange(TOverEdit* Edit, const TVocabEditInfo& Info);
    std::map<std::string, TOverEdit*> FEdits;
};

// Battle messages 1 and 2; 3 and 4; shop types A and B; shop type C, inns and shop terms;
// commands, parameters and equipment, save, load and end game.
class TFormEDVocabPage1 : public TFormEDVocabPage {
public:
    explicit TFormEDVocabPage1(QWidget* Owner);
};
class TFormEDVocabPage2 : public TFormEDVocabPage {
public:
    explicit TFormEDVocabPage2(QWidget* Owner);
};
class TFormEDVocabPage3 : public TFormEDVocabPage {
public:
    explicit TFormEDVocabPage3(QWidget* Owner);
};
class TFormEDVocabPage4 : public TFormEDVocabPage {
public:
    explicit TFormEDVocabPage4(QWidget* Owner);
};
class TFormEDVocabPage5 : public TFormEDVocabPage {
public:
    explicit TFormEDVocabPage5(QWidget* Owner);
};

using TVocabSubPageFactory = TFormDataBaseBase* (*)(QWidget* Owner);
struct TVocabSubPageClass {
    TVocabSubPageFactory Create;
    QPointer<TFormDataBaseBase>* Instance;
};
inline constexpr int VocabularySubPageCount = 5;
extern QPointer<TFormDataBaseBase> FormEDVocabPage1, FormEDVocabPage2, FormEDVocabPage3, FormEDVocabPage4,
    FormEDVocabPage5;
extern const std::array<TVocabSubPageClass, VocabularySubPageCount> VocabularySubPageClasses;
// The sub-page shown when the page was last destroyed, for the run.
extern int LastVocabularyTab;

class TFormEDVocabulary : public TFormDataBaseBase {
    Q_OBJECT
public:
    explicit TFormEDVocabulary(QWidget* Owner);
    ~TFormEDVocabulary() override;

    QTabBar* TabControl;
    QWidget* Foundation;

    // The shown sub-page; null before the first paint.
    TFormEDVocabPage* SubPage() const;
    // Builds the sub-page of the selected tab once, the first time the page paints.
    void EnsureSubPage();
    void TabControlChange();
    void ShowSubPage();
    void ReleaseSubPages();
    void SubPageModified(QObject* Sender);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    bool FStarted = false;
    bool FSwitching = false;
};
