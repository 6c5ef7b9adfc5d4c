#pragma once

// The kinds of operation-log entry the client writes. Each area declares the
// kinds it writes in its own part, src/<area>/<area>logkinds.h, one line a
// kind: its constant, its number on the wire, the name the log page shows and
// the sentence its content goes into ("%1" the stored text):
//
//     namespace LogKind {
//     KELVANE_LOG_KIND(AddDevice, 13, "TK_AddDevice", "TK_LogContentAddDevice")
//     }
//
// Writers name a kind by its constant (LogKind::AddDevice), never by a
// number, so the log page has a name for every entry this client makes
// (tst_logwidgetplugin scans the sources for bare numbers). The build gathers
// every part into the log page's table (cmake/mergetables.cmake, into
// <build>/platform/clientlib/logkindtable.cpp) and fails on a number or a
// constant given twice, naming both parts; a new kind rebuilds only the
// files that include its area's part. The gathered table is in
// clientlib/core/logkinds.h, read by the log page alone.
#define KELVANE_LOG_KIND(name, number, nameKey, contentKey) constexpr int name = number;

