#pragma once

#include "platform/ado/constants.h"
#include "platform/ado/field.h"

#include <QString>

#include <memory>

namespace ado {

class Connection;

// A client-side (static) recordset: the rows are read when it opens, so it never holds a
// statement open on the server and keeps working when its connection is reused. A recordset
// opened with a lock type other than read-only on a SELECT from one table can add, change and
// delete rows; the row is found again by its primary key, or by all of its original values.
// Closing the connection closes its recordsets.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Raises 3705 when already open, 3709 when the connection is closed, and provider errors
    // (the connection's Errors holds the diagnostics).
    void Open(const QString& source, Connection& activeConnection, long cursorType = adOpenForwardOnly,
              long lockType = adLockReadOnly, long options = -1);
    // Raises 3704 when closed, 3219 with an edit pending.
    void Close();
    long State() const;

    long CursorLocation() const;
    void setCursorLocation(long location);
    long CursorType() const;
    void setCursorType(long cursorType);
    long LockType() const;
    void setLockType(long lockType);
    const QString& Source() const;

    // EOF and BOF; named so because EOF is a macro of the C library.
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    long RecordCount() const;
    long EditMode() const;

    FieldCollection Fields() const;
    Field Fields(long index) const { return Fields().Item(index); }
    Field Fields(const QString& name) const { return Fields().Item(name); }
    Field operator()(long index) const { return Fields().Item(index); }
    Field operator()(const QString& name) const { return Fields().Item(name); }

    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();

private:
    friend class Connection;
    explicit Recordset(std::unique_ptr<detail::RecordsetState> state);
    std::unique_ptr<detail::RecordsetState> state_;
};

} // namespace ado
