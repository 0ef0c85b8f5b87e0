/*
 * Supplies the translated names of the screen transitions and fills a combo box with them. A
 * name's place in its list is the transition's number, so entries must keep their order and new
 * ones cannot go in between. The two lists run in parallel up to 19; only the erase list has a 20.
 */
#include "EvCmdTransitions.h"

#include "EvCmdSelection.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

QString Tr(const char* Text)
{
    return QCoreApplication::translate("EvCmdTransitions", Text);
}

} // namespace

QStringList EraseTransitionNames()
{
    return {Tr("Fade out"),
            Tr("Random blocks, whole screen"),
            Tr("Random blocks from the top"),
            Tr("Random blocks from the bottom"),
            Tr("Blinds closing"),
            Tr("Horizontal stripes"),
            Tr("Vertical stripes"),
            Tr("Outside to inside"),
            Tr("Inside to outside"),
            Tr("Scroll up"),
            Tr("Scroll down"),
            Tr("Scroll left"),
            Tr("Scroll right"),
            Tr("Divide top and bottom"),
            Tr("Divide left and right"),
            Tr("Divide in four"),
            Tr("Zoom in"),
            Tr("Mosaic"),
            Tr("Raster scroll"),
            Tr("Instant"),
            Tr("None")};
}

QStringList ShowTransitionNames()
{
    return {Tr("Fade in"),
            Tr("Random blocks, whole screen"),
            Tr("Random blocks from the top"),
            Tr("Random blocks from the bottom"),
            Tr("Blinds opening"),
            Tr("Horizontal stripes"),
            Tr("Vertical stripes"),
            Tr("Outside to centre"),
            Tr("Centre to outside"),
            Tr("Scroll from the bottom"),
            Tr("Scroll from the top"),
            Tr("Scroll from the right"),
            Tr("Scroll from the left"),
            Tr("Join top and bottom"),
            Tr("Join left and right"),
            Tr("Join from four sides"),
            Tr("Zoom out"),
            Tr("Mosaic"),
            Tr("Raster scroll"),
            Tr("Instant")};
}

// Names is taken by value because it is cut and extended here before FillNames gets it.
void FillScreenTransitionList(QComboBox* List, QStringList Names)
{
    // Keeps 0 to 19, which drops "None" from the erase names. The prepended entry then shifts each
    // name by one: entry 0 stands for -1, entry 1 for 0, entry 20 for 19.
    Names = Names.mid(0, 20);
    Names.prepend(Tr("As set for teleports"));
    FillNames(List, Names);
}
