// The screen transitions the commands choose from: 21 ways to erase the screen (the last one
// erases nothing) and 20 ways to show it, numbered from 0 in list order.
#pragma once

#include <QStringList>

class QComboBox;

QStringList EraseTransitionNames();
QStringList ShowTransitionNames();

// A list of the choices -1 (the transition set for teleports) and 0 to 19 of the names.
void FillScreenTransitionList(QComboBox* List, QStringList Names);
