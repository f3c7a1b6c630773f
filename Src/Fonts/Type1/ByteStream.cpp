/*
 * Finds, cuts into tokens and replaces text in a font segment. The tokens are views into the
 * bytes, so a change of the bytes ends their use.
 */
#include "ByteStream.h"

namespace Pagewright
{

namespace
{

bool isStartDelimiter(unsigned char c) noexcept
{
    return c == '%' || c == '(' || c == '/' || c == '<' || c == '[' || c == '{';
}

bool isEndDelimiter(unsigned char c) noexcept
{
    return c == ')' || c == '>' || c == ']' || c == '}';
}

} // namespace

int CByteStream::Find(std::string_view text, int from) const noexcept
{
    const std::string_view bytes = View();
    // A start equal to the size is allowed, so a search may resume right after the last byte.
    if (from < 0 || size_t(from) > bytes.size())
        return -1;
    const size_t found = bytes.find(text, size_t(from));
    return found == std::string_view::npos ? -1 : int(found);
}

bool CByteStream::NextToken(int& position, std::string_view& token) const noexcept
{
    const int size = GetSize();
    const unsigned char* bytes = GetData();
    int p = position < 0 ? 0 : position;
    while (p < size && IsWhiteSpace(bytes[p]))
        ++p;
    const int first = p;
    while (p < size)
    {
        const unsigned char c = bytes[p];
        // A start delimiter ends the token unless it is its first byte: "/A/B" gives "/A" and then
        // "/B".
        if (IsWhiteSpace(c) || (p > first && isStartDelimiter(c)))
            break;
        ++p;
        // An end delimiter belongs to the token it closes, so "a]b" gives "a]" first.
        if (isEndDelimiter(c))
            break;
    }
    // A token that the end of the bytes cuts off may be incomplete.
    if (p >= size)
        return false;
    token = std::string_view(reinterpret_cast<const char*>(bytes) + first, size_t(p - first));
    position = p;
    return true;
}

void CByteStream::Replace(int position, int count, std::string_view text)
{
    // The room is adjusted first: replacing 3 bytes by 5 inserts two and then overwrites five.
    const int size = int(text.size());
    if (size > count)
        InsertAt(position, 0, size - count);
    else if (size < count)
        RemoveAt(position, count - size);
    for (int i = 0; i < size; ++i)
        (*this)[position + i] = static_cast<unsigned char>(text[size_t(i)]);
}

} // namespace Pagewright
