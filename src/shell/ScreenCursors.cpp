/*
 * Keeps one shared table of cursors by number, filled and read through these functions.
 */
#include "ScreenCursors.h"

#include <map>

namespace {

std::map<int, QCursor>& Cursors()
{
    // Built on the first call, so callers need no set-up order.
    static std::map<int, QCursor> cursors;
    return cursors;
}

} // namespace

void SetScreenCursor(int Number, const QCursor& Cursor)
{
    Cursors()[Number] = Cursor;
}

QCursor ScreenCursor(int Number, Qt::CursorShape Fallback)
{
    const auto it = Cursors().find(Number);
    return it == Cursors().end() ? QCursor(Fallback) : it->second;
}

bool HasScreenCursor(int Number)
{
    return Cursors().count(Number) != 0;
}
