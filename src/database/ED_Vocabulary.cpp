/*
 * Builds the vocabulary editor from tables: a sub-page class supplies groups of edit descriptions,
 * and the shared base constructor turns them into labels and edits filled from DbVocabulary. A
 * change in an edit runs through EditChange into the vocabulary field and is then reported with
 * Modified, which the hosting page passes on as its own. The host shows the sub-page of the
 * selected tab inside Foundation and reaches it through the global pointers in
 * VocabularySubPageClasses. Its first paint builds the first sub-page; after that a tab change
 * releases the old one before it builds the next. LastVocabularyTab carries the selected tab from
 * one host to the next.
 */
#include "ED_Vocabulary.h"

#include "CodePage.h"
#include "DialEdit.h"
#include "ED_FormParts.h"
#include "FrameControls.h"
#include "Hourglass.h"
#include "TD_DataBase.h"
#include "TD_Vocabulary.h"
#include "Utilities.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTabBar>

#include <algorithm>
#include <exception>

namespace {

// Names the translation context outright, because the captions in the tables are marked for
// "TFormEDVocabulary". A plain tr() in a sub-page would look them up under that class's own
// context and miss them.
QString Tr(const char* Text)
{
    return QCoreApplication::translate("TFormEDVocabulary", Text);
}

// Distance from one row to the next; the edits are 20 high, so 2 pixels stay free between them. A
// group needs 20 + rows * 22 pixels of height: eleven shop rows take 262 of the 274 given on the
// shop pages.
constexpr int RowHeight = 22;

// The eleven edits of shop type Type, named Letter + 10, 20, 30, 31, 32, 40 ... 90.
std::vector<TVocabEditInfo> ShopEdits(int Type, const char* const (&Names)[11])
{
    // Names, limits and captions belong together by position, so a change of order in one has to
    // be made in the others. Positions 2 to 4, the choices Buy, Sell and Leave, get 12 bytes and
    // the messages 50.
    static const int limits[11] = {50, 50, 12, 12, 12, 50, 50, 50, 50, 50, 50};
    // Marked for translation but still plain literals; the page constructor translates them with
    // Tr. Being static text they outlive the edit descriptions, which keep just the pointers.
    static const char* const captions[11] = {
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Greeting"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Asking again"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Buy"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Sell"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Leave"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Choose item to buy"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Number to buy"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Purchase done"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Choose item to sell"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Number to sell"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Sale done"),
    };
    std::vector<TVocabEditInfo> edits;
    // ShopTextId takes the text's number from 1 to 11 while the arrays start at 0, hence k - 1:
    // for k = 3 the edit gets the third name, 12 bytes and the caption "Buy".
    for (int k = 1; k <= 11; ++k)
        edits.push_back({Names[k - 1], TTavVocabulary::ShopTextId(Type, k), limits[k - 1], captions[k - 1]});
    return edits;
}

// The five edits of an inn type, put together by position as in ShopEdits. The first three are
// parts of one offer, and the price with its unit goes between the first and the second.
std::vector<TVocabEditInfo> InnEdits(int Type, const char* const (&Names)[5])
{
    // The first two limits are short because both parts stand around the inserted price; the
    // choices at the end get 12 bytes like those of a shop.
    static const int limits[5] = {16, 20, 50, 12, 12};
    static const char* const captions[5] = {
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Offer, before price"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Offer, after price"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Offer, question"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Stay"),
        QT_TRANSLATE_NOOP("TFormEDVocabulary", "Do not stay"),
    };
    // Null means that nothing is inserted before the text, and the page constructor then makes no
    // sunken label for that row.
    static const char* const inserted[5] = {nullptr, "[Price][Unit]", nullptr, nullptr, nullptr};
    std::vector<TVocabEditInfo> edits;
    for (int k = 1; k <= 5; ++k)
        edits.push_back({Names[k - 1], TTavVocabulary::InnTextId(Type, k), limits[k - 1], captions[k - 1],
                         inserted[k - 1]});
    return edits;
}

// Marks a caption for translation and yields the literal unchanged, so the text still has to pass
// through Tr when the group is built. The first argument must be the context that Tr uses.
#define N_ QT_TRANSLATE_NOOP

} // namespace

// ---- TFormEDVocabPage

TFormEDVocabPage::TFormEDVocabPage(QWidget* Owner, const std::vector<TVocabGroupInfo>& Groups)
    : TFormDataBaseBase(Owner)
{
    // Keeps Loading set until the constructor ends, so that EditChange neither writes fields nor
    // reports a change while the edits are being filled.
    TUpdatingGuard guard(Loading);
    for (const TVocabGroupInfo& g : Groups) {
        auto* box = new TFakeGroupBox(this);
        box->setGeometry(g.X, g.Y, g.Width, g.Height);
        box->SetCaption(Tr(g.Caption));
        // Edits divided by columns, rounded up: 18 edits in two columns give 19 / 2 = 9 rows, and
        // 19 edits would give 10. Columns must not be zero. An empty group in one column gives 0
        // rows, which does no harm as the loop that divides by rows then does not run.
        const int rows = int(g.Edits.size() + size_t(g.Columns) - 1) / g.Columns;
        // The 8 pixels are the left margin of the box. A box 487 wide with two columns gives 479 /
        // 2 = 239 for a column.
        const int columnWidth = (g.Width - 8) / g.Columns;
        // The captions and the inserted parts of a group each take the width of their longest
        // text, so that every one of them shows whole; the edits take the rest of the column.
        const QFontMetrics metrics(box->font());
        // Both widths are measured over the whole group before a widget is placed, so that the
        // edits of a column start at the same x. They are measured on the translated captions,
        // whose length depends on the language.
        int captionWidth = 0;
        // Stays 0 when no edit of the group has an inserted part; the edits then follow directly
        // after the captions.
        int insertedWidth = 0;
        for (const TVocabEditInfo& e : g.Edits) {
            captionWidth = std::max(captionWidth, metrics.horizontalAdvance(Tr(e.Caption)) + 8);
            if (e.Inserted)
                insertedWidth =
                    std::max(insertedWidth, metrics.horizontalAdvance(QString::fromLatin1(e.Inserted)) + 14);
        }
        for (size_t i = 0; i < g.Edits.size(); ++i) {
            const TVocabEditInfo& info = g.Edits[i];
            // Rows fill a column from top to bottom before the next column starts. With 9 rows and
            // a column width of 239, edit 10 lands in column 1, row 1: x = 8 + 239 = 247 and y =
            // 20 + 22 = 42.
            const int x = 8 + int(i) / rows * columnWidth;
            const int y = 20 + int(i) % rows * RowHeight;
            auto* caption = new QLabel(Tr(info.Caption), box);
            // The label is 4 narrower than the space kept for it, which leaves a gap before the
            // next part, and it sits 2 lower than the edit to line up with the text in it.
            caption->setGeometry(x, y + 2, captionWidth - 4, 18);
            // A row without an inserted part keeps this space empty, so its edit still lines up
            // with the others of the group.
            if (info.Inserted) {
                // What the player inserts in front of the stored text.
                auto* panel = new QLabel(QString::fromLatin1(info.Inserted), box);
                panel->setFrameShape(QFrame::Panel);
                panel->setFrameShadow(QFrame::Sunken);
                panel->setAlignment(Qt::AlignCenter);
                panel->setGeometry(x + captionWidth, y, insertedWidth - 4, 20);
            }
            auto* edit = new TOverEdit(box);
            edit->setObjectName(QStringLiteral("OverEdit") + QString::fromLatin1(info.Name));
            // The edit takes what the captions and inserted parts leave of the column, less 8
            // pixels on the right. Longer captions or inserted parts therefore make the edits of
            // the group narrower.
            edit->setGeometry(x + captionWidth + insertedWidth, y,
                              columnWidth - captionWidth - insertedWidth - 8, 20);
            SetEditMaxBytes(edit, info.MaxBytes);
            // A field id the vocabulary does not know gives null: the edit stays empty, and
            // EditChange later ignores what is typed there.
            if (const std::string* text = DbVocabulary->Text(info.FieldId))
                edit->setText(CodePageToUnicode(*text));
            // The description is copied into the handler because Groups is a temporary of the
            // derived constructor and is gone once the page is built. The handler is attached
            // after setText, so the first filling does not reach it.
            edit->OnChange = [this, edit, info](QObject*) { EditChange(edit, info); };
            // The key is the bare name, which has to be unique within a sub-page; a second edit of
            // the same name would replace the first in this map, though both would still be shown
            // and would work.
            FEdits[info.Name] = edit;
        }
    }
}

// Expects the suffix alone, "A10", and not the object name "OverEditA10".
TOverEdit* TFormEDVocabPage::Edit(const std::string& Name) const
{
    auto it = FEdits.find(Name);
    return it == FEdits.end() ? nullptr : it->second;
}

// Looks the field up by its id at each change, so no pointer into the vocabulary is kept between
// edits. With an unknown id the text is dropped and the page is not marked as modified.
void TFormEDVocabPage::EditChange(TOverEdit* Edit, const TVocabEditInfo& Info)
{
    if (Loading)
        return;
    std::string* field = DbVocabulary->Text(Info.FieldId);
    if (!field)
        return;
    *field = UnicodeToCodePage(Edit->text());
    // Comes after the assignment, so a listener that reads the vocabulary already finds the new
    // text.
    Modified();
}

// A group is its caption, x, y, width, height and column count, followed by its edits; an edit is
// its name, field id, byte limit, caption and inserted part. The id alone decides which field is
// edited, here 1 to 19 in order. Messages with an inserted part mostly have a lower limit: B10
// after a name has 30 bytes, B20 without one has 50.
TFormEDVocabPage1::TFormEDVocabPage1(QWidget* Owner)
    : TFormEDVocabPage(Owner,
                       {
                           {N_("TFormEDVocabulary", "Battle messages 1"),
                            8,
                            8,
                            372,
                            252,
                            1,
                            {
                                {"A10", 1, 30, N_("TFormEDVocabulary", "Battle start"), "[Monster]"},
                                {"A20", 2, 50, N_("TFormEDVocabulary", "First strike")},
                                {"A30", 3, 50, N_("TFormEDVocabulary", "Escape succeeded")},
                                {"A40", 4, 50, N_("TFormEDVocabulary", "Escape failed")},
                                {"A50", 5, 50, N_("TFormEDVocabulary", "Victory")},
                                {"A60", 6, 50, N_("TFormEDVocabulary", "Party defeated")},
                                {"A70", 7, 38, N_("TFormEDVocabulary", "Experience gained"), "[Amount]"},
                                {"A80", 8, 10, N_("TFormEDVocabulary", "Money, before")},
                                {"A81", 9, 24, N_("TFormEDVocabulary", "Money, after"), "[Amount][Unit]"},
                                {"A90", 10, 30, N_("TFormEDVocabulary", "Item obtained"), "[Item]"},
                            }},
                           {N_("TFormEDVocabulary", "Battle messages 2"),
                            388,
                            8,
                            365,
                            252,
                            1,
                            {
                                {"B10", 11, 30, N_("TFormEDVocabulary", "Normal attack"), "[Name]"},
                                {"B20", 12, 50, N_("TFormEDVocabulary", "Critical hit, ally")},
                                {"B30", 13, 50, N_("TFormEDVocabulary", "Critical hit, enemy")},
                                {"B40", 14, 30, N_("TFormEDVocabulary", "Defends"), "[Name]"},
                                {"B50", 15, 30, N_("TFormEDVocabulary", "Watches"), "[Name]"},
                                {"B60", 16, 30, N_("TFormEDVocabulary", "Gathers strength"), "[Name]"},
                                {"B70", 17, 30, N_("TFormEDVocabulary", "Self-destructs"), "[Name]"},
                                {"B80", 18, 30, N_("TFormEDVocabulary", "Escapes"), "[Name]"},
                                {"B90", 19, 30, N_("TFormEDVocabulary", "Transforms"), "[Name]"},
                            }},
                       })
{
    setObjectName(QStringLiteral("FormEDVocabPage1"));
}

// Fields 20 to 37. The limits fall with what is inserted: 32 bytes with nothing before the text,
// 24 after a name and an amount, 14 after a name and an item. Nine rows need 20 + 9 * 22 = 218 of
// the 230 pixels of height.
TFormEDVocabPage2::TFormEDVocabPage2(QWidget* Owner)
    : TFormEDVocabPage(
          Owner,
          {
              {N_("TFormEDVocabulary", "Battle messages 3"),
               8,
               8,
               372,
               230,
               1,
               {
                   {"C10", 20, 24, N_("TFormEDVocabulary", "Damage to enemy"), "[Name][Amount]"},
                   {"C20", 21, 32, N_("TFormEDVocabulary", "No damage to enemy")},
                   {"C30", 22, 24, N_("TFormEDVocabulary", "Damage to ally"), "[Name][Amount]"},
                   {"C40", 23, 32, N_("TFormEDVocabulary", "No damage to ally")},
                   {"C50", 24, 32, N_("TFormEDVocabulary", "Skill failure A")},
                   {"C60", 25, 32, N_("TFormEDVocabulary", "Skill failure B")},
                   {"C70", 26, 32, N_("TFormEDVocabulary", "Skill failure C")},
                   {"C80", 27, 32, N_("TFormEDVocabulary", "Attack evaded")},
                   {"C90", 28, 14, N_("TFormEDVocabulary", "Item used"), "[Name][Item]"},
               }},
              {N_("TFormEDVocabulary", "Battle messages 4"),
               388,
               8,
               365,
               230,
               1,
               {
                   {"D10", 29, 12, N_("TFormEDVocabulary", "Restored"), "[Parameter][Amount]"},
                   {"D20", 30, 12, N_("TFormEDVocabulary", "Raised"), "[Parameter][Amount]"},
                   {"D30", 31, 12, N_("TFormEDVocabulary", "Lowered"), "[Parameter][Amount]"},
                   {"D40", 32, 12, N_("TFormEDVocabulary", "Absorbed by ally"), "[Parameter][Amount]"},
                   {"D50", 33, 12, N_("TFormEDVocabulary", "Absorbed by enemy"), "[Parameter][Amount]"},
                   {"D60", 34, 20, N_("TFormEDVocabulary", "Defence raised"), "[Attribute]"},
                   {"D70", 35, 20, N_("TFormEDVocabulary", "Defence lowered"), "[Attribute]"},
                   {"D80", 36, 16, N_("TFormEDVocabulary", "Level up"), "[Level][Value]"},
                   {"D90", 37, 26, N_("TFormEDVocabulary", "Skill learned"), "[Skill]"},
               }},
          })
{
    setObjectName(QStringLiteral("FormEDVocabPage2"));
}

// The field ids and limits come from ShopEdits, so just the shop type and the names are given
// here. A call has to pass exactly eleven names in the order of the limits: E30, E31 and E32 are
// the ones that get the short limit of the choices.
TFormEDVocabPage3::TFormEDVocabPage3(QWidget* Owner)
    : TFormEDVocabPage(
          Owner,
          {
              {N_("TFormEDVocabulary", "Shop type A"), 8, 8, 372, 274, 1,
               ShopEdits(0, {"E10", "E20", "E30", "E31", "E32", "E40", "E50", "E60", "E70", "E80", "E90"})},
              {N_("TFormEDVocabulary", "Shop type B"), 388, 8, 365, 274, 1,
               ShopEdits(1, {"F10", "F20", "F30", "F31", "F32", "F40", "F50", "F60", "F70", "F80", "F90"})},
          })
{
    setObjectName(QStringLiteral("FormEDVocabPage3"));
}

// Mixes computed and written-out groups. The inn boxes are stacked on the right: the first ends at
// 8 + 140 = 148 and the second starts at 154. The field ids of the shop terms go from 93 to 95, so
// they must not be taken as a running count.
TFormEDVocabPage4::TFormEDVocabPage4(QWidget* Owner)
    : TFormEDVocabPage(
          Owner,
          {
              {N_("TFormEDVocabulary", "Shop type C"), 8, 8, 372, 274, 1,
               ShopEdits(2, {"G10", "G20", "G30", "G31", "G32", "G40", "G50", "G60", "G70", "G80", "G90"})},
              {N_("TFormEDVocabulary", "Inn type A"), 388, 8, 365, 140, 1,
               InnEdits(0, {"H10", "H11", "H12", "H20", "H21"})},
              {N_("TFormEDVocabulary", "Inn type B"), 388, 154, 365, 140, 1,
               InnEdits(1, {"I10", "I11", "I12", "I20", "I21"})},
              {N_("TFormEDVocabulary", "Shop terms"),
               8,
               290,
               372,
               96,
               1,
               {
                   {"J10", 92, 16, N_("TFormEDVocabulary", "Items held")},
                   {"J11", 93, 16, N_("TFormEDVocabulary", "Items equipped")},
                   {"J12", 95, 6, N_("TFormEDVocabulary", "Currency unit")},
               }},
          })
{
    setObjectName(QStringLiteral("FormEDVocabPage4"));
}

// The ids have gaps (108, 110, 112) and do not follow the rows: M17 edits field 127 but stands
// after M16 with field 130. The place in the list sets where an edit appears and the id what it
// edits, so a row can move as long as its id moves with it. The 18 parameters fill two columns of
// 9, M10 to M20 on the left and M21 to M29 on the right.
TFormEDVocabPage5::TFormEDVocabPage5(QWidget* Owner)
    : TFormEDVocabPage(Owner, {
                                  {N_("TFormEDVocabulary", "Commands"),
                                   8,
                                   8,
                                   250,
                                   314,
                                   1,
                                   {
                                       {"L10", 101, 10, N_("TFormEDVocabulary", "Fight")},
                                       {"L11", 102, 10, N_("TFormEDVocabulary", "Auto battle")},
                                       {"L12", 103, 10, N_("TFormEDVocabulary", "Escape")},
                                       {"L13", 104, 10, N_("TFormEDVocabulary", "Attack")},
                                       {"L14", 105, 10, N_("TFormEDVocabulary", "Defend")},
                                       {"L15", 106, 10, N_("TFormEDVocabulary", "Item")},
                                       {"L16", 107, 10, N_("TFormEDVocabulary", "Skill")},
                                       {"L17", 108, 12, N_("TFormEDVocabulary", "Equipment")},
                                       {"L18", 110, 12, N_("TFormEDVocabulary", "Save")},
                                       {"L19", 112, 12, N_("TFormEDVocabulary", "End game")},
                                       {"L20", 114, 16, N_("TFormEDVocabulary", "New game")},
                                       {"L21", 115, 16, N_("TFormEDVocabulary", "Continue")},
                                       {"L22", 117, 16, N_("TFormEDVocabulary", "Quit")},
                                   }},
                                  {N_("TFormEDVocabulary", "Parameters and equipment"),
                                   266,
                                   8,
                                   487,
                                   230,
                                   2,
                                   {
                                       {"M10", 123, 10, N_("TFormEDVocabulary", "Level")},
                                       {"M11", 124, 10, N_("TFormEDVocabulary", "HP")},
                                       {"M12", 125, 10, N_("TFormEDVocabulary", "MP")},
                                       {"M13", 126, 8, N_("TFormEDVocabulary", "Normal condition")},
                                       {"M14", 128, 2, N_("TFormEDVocabulary", "Level, short")},
                                       {"M15", 129, 2, N_("TFormEDVocabulary", "HP, short")},
                                       {"M16", 130, 2, N_("TFormEDVocabulary", "MP, short")},
                                       {"M17", 127, 2, N_("TFormEDVocabulary", "Experience, short")},
                                       {"M20", 131, 10, N_("TFormEDVocabulary", "MP cost")},
                                       {"M21", 132, 10, N_("TFormEDVocabulary", "Attack")},
                                       {"M22", 133, 10, N_("TFormEDVocabulary", "Defence")},
                                       {"M23", 134, 10, N_("TFormEDVocabulary", "Mind")},
                                       {"M24", 135, 10, N_("TFormEDVocabulary", "Agility")},
                                       {"M25", 136, 10, N_("TFormEDVocabulary", "Weapon")},
                                       {"M26", 137, 10, N_("TFormEDVocabulary", "Shield")},
                                       {"M27", 138, 10, N_("TFormEDVocabulary", "Armour")},
                                       {"M28", 139, 10, N_("TFormEDVocabulary", "Helmet")},
                                       {"M29", 140, 10, N_("TFormEDVocabulary", "Accessory")},
                                   }},
                                  {N_("TFormEDVocabulary", "Save, load and end game"),
                                   266,
                                   246,
                                   487,
                                   162,
                                   1,
                                   {
                                       {"N10", 146, 50, N_("TFormEDVocabulary", "Choose file to save")},
                                       {"N20", 147, 50, N_("TFormEDVocabulary", "Choose file to load")},
                                       {"N30", 151, 50, N_("TFormEDVocabulary", "Confirm end game")},
                                       {"N40", 148, 10, N_("TFormEDVocabulary", "File")},
                                       {"N50", 152, 10, N_("TFormEDVocabulary", "Yes")},
                                       {"N60", 153, 10, N_("TFormEDVocabulary", "No")},
                                   }},
                              })
{
    setObjectName(QStringLiteral("FormEDVocabPage5"));
}

#undef N_

// ---- TFormEDVocabulary

namespace {
// A constructor has no address that could go into a table, so this gives each sub-page class a
// function of the same type. The new page belongs to Owner.
template <class TPage> TFormDataBaseBase* CreateSubPage(QWidget* Owner)
{
    return new TPage(Owner);
}
} // namespace

// A QPointer turns null by itself when its page is destroyed, so a sub-page that goes with its
// parent leaves no dangling entry. There is one set for the program, not one for each host.
QPointer<TFormDataBaseBase> FormEDVocabPage1, FormEDVocabPage2, FormEDVocabPage3, FormEDVocabPage4,
    FormEDVocabPage5;
// The index here is the tab index, so the order has to match the tabs added in the host's
// constructor. Another sub-page needs an entry here, a tab there and a higher
// VocabularySubPageCount.
const std::array<TVocabSubPageClass, VocabularySubPageCount> VocabularySubPageClasses{{
    {&CreateSubPage<TFormEDVocabPage1>, &FormEDVocabPage1},
    {&CreateSubPage<TFormEDVocabPage2>, &FormEDVocabPage2},
    {&CreateSubPage<TFormEDVocabPage3>, &FormEDVocabPage3},
    {&CreateSubPage<TFormEDVocabPage4>, &FormEDVocabPage4},
    {&CreateSubPage<TFormEDVocabPage5>, &FormEDVocabPage5},
}};
int LastVocabularyTab = 0;

// Makes the frame, the tabs and an empty Foundation, but no sub-page; that waits for the first
// paint, so a page that is never shown does not pay for building the edits.
TFormEDVocabulary::TFormEDVocabulary(QWidget* Owner) : TFormDataBaseBase(Owner)
{
    setObjectName(QStringLiteral("FormEDVocabulary"));
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(0, 0, DataBasePageWidth, DataBasePageHeight);
    TabControl = new QTabBar(panel);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->setGeometry(4, 4, DataBasePageWidth - 8, 24);
    TabControl->setExpanding(false);
    // The tabs are added before the signal is connected, because the first tab added becomes the
    // current one and would already report a change.
    for (const char* caption : {QT_TRANSLATE_NOOP("TFormEDVocabulary", "Terms 1"),
                                QT_TRANSLATE_NOOP("TFormEDVocabulary", "Terms 2"),
                                QT_TRANSLATE_NOOP("TFormEDVocabulary", "Terms 3"),
                                QT_TRANSLATE_NOOP("TFormEDVocabulary", "Terms 4"),
                                QT_TRANSLATE_NOOP("TFormEDVocabulary", "Terms 5")})
        TabControl->addTab(Tr(caption));
    Foundation = new QWidget(panel);
    Foundation->setObjectName(QStringLiteral("Foundation"));
    // Starts right below the tab bar, 4 + 24 = 28, and ends 4 pixels above the lower edge of the
    // page.
    Foundation->setGeometry(4, 28, DataBasePageWidth - 8, DataBasePageHeight - 32);
    connect(TabControl, &QTabBar::currentChanged, this, [this] {
        // Before the first paint there is nothing to switch, and while EnsureSubPage restores the
        // remembered tab it builds the sub-page itself; going on here would build it a second
        // time.
        if (!FStarted || FSwitching)
            return;
        // An error may not pass through the tab bar's signal: it ends here, in a message.
        try {
            TabControlChange();
        } catch (const std::exception& Error) {
            ShowErrorBox(QString::fromLocal8Bit(Error.what()), this);
        }
    });
}

TFormEDVocabulary::~TFormEDVocabulary()
{
    // A page that was never painted still stands on the first tab and would overwrite the
    // remembered one.
    if (FStarted)
        LastVocabularyTab = TabControl->currentIndex();
    // Silences the sub-page, whose handler points to this host, and clears the global pointer
    // before the host's widgets go. The page itself is a child of Foundation and is destroyed with
    // it, which also cancels the deferred deletion.
    ReleaseSubPages();
}

// Returns the first entry that is set; as sub-pages are released before a new one is built, there
// is at most one. The cast relies on the classes in the table deriving from TFormEDVocabPage.
TFormEDVocabPage* TFormEDVocabulary::SubPage() const
{
    for (const TVocabSubPageClass& c : VocabularySubPageClasses)
        if (*c.Instance)
            return static_cast<TFormEDVocabPage*>(c.Instance->data());
    return nullptr;
}

void TFormEDVocabulary::paintEvent(QPaintEvent* Event)
{
    TFormDataBaseBase::paintEvent(Event);
    // Runs at each paint, but returns at once after the first.
    EnsureSubPage();
}

void TFormEDVocabulary::EnsureSubPage()
{
    if (FStarted)
        return;
    // Set before the work, since showing the sub-page can lead to another paint, which must not
    // start a second one.
    FStarted = true;
    {
        // Keeps the tab change below from running TabControlChange; the sub-page is built once, by
        // the call at the end.
        TUpdatingGuard guard(FSwitching);
        // Forces the remembered value into the range of the tabs, 0 to 4.
        TabControl->setCurrentIndex(std::clamp(LastVocabularyTab, 0, VocabularySubPageCount - 1));
    }
    ShowSubPage();
}

void TFormEDVocabulary::TabControlChange()
{
    const int tab = TabControl->currentIndex();
    // Qt reports -1 when no tab is current.
    if (tab < 0)
        return;
    // The hourglass stays up while the sub-page is built and goes also when it fails.
    THourglass hourglass;
    // Hidden during the exchange, so the user does not see the old sub-page vanish and the new one
    // being put together.
    Foundation->hide();
    // Takes the focus away from an edit of the sub-page that is about to be released.
    TabControl->setFocus();
    try {
        // Must come first: ShowSubPage stores the new page without looking at what is still there.
        ReleaseSubPages();
        ShowSubPage();
    } catch (...) {
        // Without this an error would leave the area hidden for good. The exception then goes on
        // to the signal handler, which shows it as a message.
        Foundation->show();
        throw;
    }
    Foundation->show();
}

void TFormEDVocabulary::ShowSubPage()
{
    const int tab = TabControl->currentIndex();
    if (tab < 0 || tab >= VocabularySubPageCount)
        return;
    const TVocabSubPageClass& c = VocabularySubPageClasses[size_t(tab)];
    // If the constructor throws, the table still holds null for this tab and SubPage reports no
    // page.
    TFormDataBaseBase* page = c.Create(this);
    *c.Instance = page;
    page->setParent(Foundation);
    // Makes the form an embedded child widget instead of a window of its own.
    page->setWindowFlags(Qt::Widget);
    page->setGeometry(0, 0, Foundation->width(), Foundation->height());
    // Needed even inside a visible Foundation, because setParent leaves a widget hidden.
    page->show();
    // Only now: filling the edits was no change.
    page->OnModified = [this](QObject* Sender) { SubPageModified(Sender); };
}

// Goes through the whole table rather than the current tab, since the tab bar has already moved on
// when this runs. A second call finds null pointers and does nothing.
void TFormEDVocabulary::ReleaseSubPages()
{
    for (const TVocabSubPageClass& c : VocabularySubPageClasses) {
        if (*c.Instance) {
            TFormDataBaseBase* page = c.Instance->data();
            // Deferred, as the release may come from the sub-page's own handler; hidden and
            // silenced now so that it neither shows nor reports meanwhile.
            page->OnModified = nullptr;
            page->hide();
            page->deleteLater();
            *c.Instance = nullptr;
        }
    }
}

// The new text is already in the vocabulary at this point, so the sender is not needed; the host
// just reports the change as its own.
void TFormEDVocabulary::SubPageModified(QObject*)
{
    Modified();
}
