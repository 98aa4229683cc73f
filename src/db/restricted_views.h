#pragma once

#include <QString>

namespace db {

// What the restricted-view rewrite needs to know of the session.
struct RestrictedViewSession {
    bool isAdministrator = false;     // DB_Dll::gEsAdmin
    bool journalConfidential = false; // ModGlobal::gSSConfidencialidad
    QString programName;              // running executable, without folder and extension
};

// A statement as a user who is not an administrator may send it: the confidential tables and
// views replaced by their SS_ views, and the "@Admin_" marker, with which a caller keeps a base
// table, removed. Names and markers inside string literals are data and stay untouched.
QString applyRestrictedViews(const QString& sql, const RestrictedViewSession& session);

// The statement with every "@Admin_" marker removed (any case), literals untouched.
QString removeAdminMarker(const QString& sql);

// The rewrite a statement gets on its way to being executed: scripts that drop and create objects
// (and neither delete rows nor name "@Admin_") go through applyRestrictedViews; every other
// statement only loses its markers.
QString restrictedViewsForExecution(const QString& sql, const RestrictedViewSession& session);

} // namespace db
