#pragma once

#include "Orv/Files.h"
#include "Orv/Object.h"

namespace Pagewright
{

// Tells an unloaded indirect object where its text lies.
class IPdfObjectMoniker : public virtual Orv::IObject
{
public:
    enum TType
    {
        FilePosition = 0,
        ObjectStream = 1,
    };

    virtual int GetType() const = 0;
};

// The object's text is in the input file at a position.
class CPdfObjectMoniker : public IPdfObjectMoniker
{
public:
    // position: absolute; -1 when the object has no text to read.
    CPdfObjectMoniker(Orv::CBaseFile* file, long long position, bool headerConfirmed)
        : m_file(file), m_position(position), m_headerConfirmed(headerConfirmed)
    {
    }

    int GetType() const override { return FilePosition; }
    Orv::CBaseFile* GetFile() const { return m_file; }
    long long GetPosition() const { return m_position; }
    // -1 until the body has been parsed, then the position just after it.
    long long GetEndPosition() const { return m_endPosition; }
    void SetEndPosition(long long position) { m_endPosition = position; }
    // Whether the object header was found exactly at the position.
    bool IsHeaderConfirmed() const { return m_headerConfirmed; }

private:
    Orv::CBaseFile* m_file; // not owned
    long long m_position;
    long long m_endPosition = -1;
    bool m_headerConfirmed;
};

// The object's text is a slot of an object stream.
class CPdfCompressedObjectMoniker : public IPdfObjectMoniker
{
public:
    CPdfCompressedObjectMoniker(int objectStreamNumber, int index)
        : m_objectStreamNumber(objectStreamNumber), m_index(index)
    {
    }

    int GetType() const override { return ObjectStream; }
    int GetObjectStreamNumber() const { return m_objectStreamNumber; }
    int GetIndex() const { return m_index; }

private:
    int m_objectStreamNumber;
    int m_index;
};

} // namespace Pagewright
