/*
 * Hands out addresses of entries in one static table as cursor handles, and turns a handle back
 * into its Qt shape by comparing addresses.
 */
#include "platform/window/Cursors.h"

#include <array>

#include "platform/window/CursorShape.h"

struct CursorRecord {
    WORD id;  // the IDC_ number
    Qt::CursorShape shape;
};

namespace {

std::array<CursorRecord, 14> stockCursors{{
    {32512, Qt::ArrowCursor},
    {32513, Qt::IBeamCursor},
    {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},
    {32516, Qt::UpArrowCursor},
    {32642, Qt::SizeFDiagCursor},
    {32643, Qt::SizeBDiagCursor},
    {32644, Qt::SizeHorCursor},
    {32645, Qt::SizeVerCursor},
    {32646, Qt::SizeAllCursor},
    {32648, Qt::ForbiddenCursor},
    {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},
    {32651, Qt::WhatsThisCursor},
}};

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (instance) return nullptr;
    // Iterates by reference because the entry's own address is the handle; a copy's address would
    // match nothing in CursorShapeOf. The name is compared as a pointer value, not read as text.
    for (CursorRecord& cursor : stockCursors)
        if (name == MAKEINTRESOURCEA(cursor.id)) return &cursor;
    return nullptr;
}

namespace platform {

Qt::CursorShape CursorShapeOf(HCURSOR cursor) {
    // Only the stock records exist, so anything else is not a cursor at all.
    for (const CursorRecord& stock : stockCursors)
        if (&stock == cursor) return stock.shape;
    return Qt::ArrowCursor;
}

}  // namespace platform
