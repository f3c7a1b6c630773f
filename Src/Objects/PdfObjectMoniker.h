#pragma once

// The counted form of an unloaded object's place in its file or object stream.

#include "IPdfObjectMoniker.h"
#include "PdfObject.h"

#include "Orv/Files.h"

namespace Pagewright
{

// The monikers are the counted form of an object's place: an object keeps its place (CPdfObjectPlace)
// in a few bytes of its own rather than as a counted object, since a file holds up to millions of
// objects. A moniker is made from a place and gives it back for a new CPdfObject.

// Type 0: the object's text starts at a position of the document's file.
class CPdfObjectMoniker : public IPdfObjectMoniker
{
public:
    // position: absolute. headerSize: of a header confirmed at the position whose body may be read right
    // after it, else 0.
    CPdfObjectMoniker(Orv::CBaseFile* file, long long position, bool headerConfirmed, int headerSize = 0)
        : m_file(file), m_position(position), m_headerConfirmed(headerConfirmed), m_headerSize(headerSize)
    {
    }

    int GetType() const override { return 0; }
    // The document's input file; not owned.
    Orv::CBaseFile* GetFile() const { return m_file; }
    long long GetPosition() const { return m_position; }
    // The file reader found the object's header exactly at the position.
    bool IsHeaderConfirmed() const { return m_headerConfirmed; }
    CPdfObjectPlace GetPlace() const
    {
        return CPdfObjectPlace::InFile(m_position, m_headerConfirmed, m_headerSize);
    }

private:
    Orv::CBaseFile* m_file;
    long long m_position;
    bool m_headerConfirmed;
    int m_headerSize;
};

// Type 1: the object is entry index of the object stream of that number.
class CPdfCompressedObjectMoniker : public IPdfObjectMoniker
{
public:
    CPdfCompressedObjectMoniker(int objectStreamNumber, int index)
        : m_objectStreamNumber(objectStreamNumber), m_index(index)
    {
    }

    int GetType() const override { return 1; }
    int GetObjectStreamNumber() const { return m_objectStreamNumber; }
    int GetIndex() const { return m_index; }
    CPdfObjectPlace GetPlace() const
    {
        return CPdfObjectPlace::InObjectStream(m_objectStreamNumber, m_index);
    }

private:
    int m_objectStreamNumber;
    int m_index;
};

// The moniker of a place of the document (its input file for a file position); null for no place.
Orv::CPtr<IPdfObjectMoniker> MonikerOfPlace(const CPdfObjectPlace& place, CPdfDocument& document);
// The place a moniker of this library names; null or another moniker is an internal error.
CPdfObjectPlace PlaceOfMoniker(const IPdfObjectMoniker* moniker);

} // namespace Pagewright
