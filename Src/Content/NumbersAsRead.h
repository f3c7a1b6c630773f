#pragma once

// The numbers of a content item as its stream gave them, so that the content writer writes an unchanged item
// back with its own digits. A base of the content items.

#include "Orv/String.h"

#include <string_view>

namespace Pagewright
{

// The numbers of an item as its content stream gave them, one field per number in the order the writer
// writes them, fields separated by one space; an empty field is a number to format. An item read and not
// changed since is written back with the digits it had: a round trip must not move what it did not touch.
class CNumbersAsRead
{
public:
    const Orv::CString& GetNumbersAsRead() const { return m_numbers; }
    void SetNumbersAsRead(Orv::CString numbers) { m_numbers = std::move(numbers); }

protected:
    ~CNumbersAsRead() = default;
    // A setter changed a value: what was read no longer holds for the item.
    void forgetNumbersAsRead() { m_numbers.Empty(); }

private:
    Orv::CString m_numbers;
};

// Walks the fields of CNumbersAsRead in order; past the last field every field is empty.
class CNumbersAsReadCursor
{
public:
    void Reset(std::string_view numbers) { m_rest = numbers; }
    std::string_view Next()
    {
        const size_t end = m_rest.find(' ');
        const std::string_view field = m_rest.substr(0, end);
        m_rest = end == std::string_view::npos ? std::string_view() : m_rest.substr(end + 1);
        return field;
    }

private:
    std::string_view m_rest;
};

} // namespace Pagewright
