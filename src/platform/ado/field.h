#pragma once

#include "core/variant.h"

#include <QString>

namespace ado {

namespace detail {
struct RecordsetState;
}

// One column of a recordset's current row. A Field refers to its recordset: it stays valid
// while the recordset object lives and follows its moves.
class Field {
public:
    const QString& Name() const;
    // Raises VbError 3021 at BOF/EOF, 3704 when the recordset is closed.
    core::Variant Value() const;
    // Changes the current row's buffer (starting an edit) or the row being added; converts to the
    // column's type. Raises 3251 on a read-only recordset.
    void setValue(const core::Variant& value);
    Field& operator=(const core::Variant& value)
    {
        setValue(value);
        return *this;
    }
    // The value as read from the database, before any change of this edit.
    core::Variant OriginalValue() const;
    // Long binary or text fields (image, varbinary(max), text, ...) take their value in pieces:
    // the first AppendChunk of an edit on this field replaces the value, the next ones add to
    // it, until another field is read or set or the row is saved. Raises 3251 on other fields.
    void AppendChunk(const core::Variant& data);
    // The next `size` bytes (characters for text) of a long field's value, going on from the
    // previous GetChunk on this field of this row; Null when the value is Null or nothing is left.
    core::Variant GetChunk(long size) const;
    long Type() const;        // DataTypeEnum
    long DefinedSize() const; // characters for text, bytes otherwise
    // The length of the current value in bytes (two to a character for Unicode text); the
    // storage size for fixed-size types; 0 for Null.
    long ActualSize() const;
    long Precision() const;
    long NumericScale() const;

private:
    friend class Recordset;
    friend class FieldCollection;
    Field(detail::RecordsetState* state, int index) : state_(state), index_(index) {}
    detail::RecordsetState* state_;
    int index_;
};

// The Fields collection of a recordset; names are found without regard to case.
class FieldCollection {
public:
    long Count() const;
    // Raises VbError 3265 for an unknown name or an index out of range.
    Field Item(long index) const;
    Field Item(const QString& name) const;
    // The position of the field Item(name) finds, for a reader that walks many rows; raises as Item does.
    long indexOf(const QString& name) const;
    Field operator()(long index) const { return Item(index); }
    Field operator()(const QString& name) const { return Item(name); }

private:
    friend class Recordset;
    explicit FieldCollection(detail::RecordsetState* state) : state_(state) {}
    detail::RecordsetState* state_;
};

} // namespace ado
