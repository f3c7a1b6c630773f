/*
 * Helpers for writer tests: an output stream kept in memory, a number mapping that can be filled
 * by hand, and a function that gives a new document object its body. The stream holds its text and
 * one cursor, which Write and Seek both move, while Text returns everything written wherever the
 * cursor stands.
 */
#pragma once

#include "IRenumberingInfo.h"
#include "PdfDocument.h"
#include "PdfObject.h"

#include "Image/WriteStream.h"

#include <map>
#include <string>

namespace WriterTesting
{

// An output stream into a string, seekable so that placeholders can be overwritten.
class CStringWriteStream : public Image::IWriteStream
{
public:
    void Write(const void* data, int count) override
    {
        const auto* bytes = static_cast<const char*>(data);
        for (int i = 0; i < count; ++i, ++m_cursor)
        {
            // Bytes under the cursor are replaced and later ones appended: writing "XYZ" at 2 into
            // "abcd" gives "abXYZ".
            if (m_cursor < m_text.size())
                m_text[m_cursor] = bytes[i];
            else
                m_text.push_back(bytes[i]);
        }
    }
    bool HasRandomAccess() const override { return true; }
    void Seek(int offset, Image::TSeekPosition from) override
    {
        // A negative offset wraps when converted to size_t, yet the sum still steps back: size 10
        // and offset -3 give 7.
        m_cursor = from == Image::SeekFromBegin ? size_t(offset)
                   : from == Image::SeekFromEnd ? m_text.size() + offset
                                                : m_cursor + offset;
    }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
    size_t m_cursor = 0;
};

// Numbers pass unchanged unless mapped.
class CMapRenumbering : public Pagewright::IRenumberingInfo
{
public:
    int GetRenumberedRefId(int number) const override
    {
        const auto found = Map.find(number);
        return found == Map.end() ? number : found->second;
    }
    std::map<int, int> Map;
};

// A new object of the document with the body.
inline Pagewright::CPdfObject& AddObject(Pagewright::CPdfDocument& document, Pagewright::CPdfValue* body)
{
    auto* object = dynamic_cast<Pagewright::CPdfObject*>(document.AddObject());
    object->SetObjectBody(body);
    return *object;
}

} // namespace WriterTesting
