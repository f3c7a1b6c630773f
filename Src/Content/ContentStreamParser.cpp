#include "ContentStreamParser.h"

#include "ContentItems.h"
#include "InlineImageContentItem.h"
#include "StringToEnumFastConverter.h"
#include "TextContentString.h"

#include "Orv/Exceptions.h"
#include "Orv/Registry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

namespace Pagewright
{

namespace
{

enum TCharClass : unsigned char
{
    Regular,
    Space,
    Delimiter,
};

constexpr TCharClass classOf(unsigned char c)
{
    switch (c)
    {
    case 0:
    case '\t':
    case '\n':
    case '\f':
    case '\r':
    case ' ':
        return Space;
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
        return Delimiter;
    default:
        return Regular;
    }
}

struct CCharClasses
{
    TCharClass table[256];
    constexpr CCharClasses() : table()
    {
        for (int c = 0; c < 256; ++c)
            table[c] = classOf(static_cast<unsigned char>(c));
    }
};
constexpr CCharClasses Classes;

bool isSpace(unsigned char c)
{
    return Classes.table[c] == Space;
}

bool isRegular(unsigned char c)
{
    return Classes.table[c] == Regular;
}

int hexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A whole word as a PDF number; false for anything else (such words are kept as operators).
bool parseNumber(const unsigned char* p, const unsigned char* end, float& value)
{
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    double result = 0;
    int digits = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p, ++digits)
        result = result * 10 + (*p - '0');
    if (p < end && *p == '.')
    {
        double scale = 0.1;
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p, ++digits, scale /= 10)
            result += (*p - '0') * scale;
    }
    if (p != end || digits == 0)
        return false;
    value = static_cast<float>(negative ? -result : result);
    return std::isfinite(value);
}

// The operators whose painting type is their position here.
constexpr PdfNames::TPdfCommandToken PaintingCommands[] = {
    PdfNames::PdfCommand_S,     PdfNames::PdfCommand_s, PdfNames::PdfCommand_f,     PdfNames::PdfCommand_F,
    PdfNames::PdfCommand_fStar, PdfNames::PdfCommand_B, PdfNames::PdfCommand_BStar, PdfNames::PdfCommand_b,
    PdfNames::PdfCommand_bStar, PdfNames::PdfCommand_n,
};

// The token of an operator word in the command table; -1 for a word that is not in it.
PdfNames::TPdfCommandToken commandOf(const Orv::CString& word)
{
    static const CStringToEnumFastConverter<PdfNames::TPdfCommandToken>* const commands =
        CStringToEnumFastConverter<PdfNames::TPdfCommandToken>::GetInstance(PdfNames::PdfCommandsTable);
    return commands->GetEnumItemByString(word);
}

TPathPaintingType paintingOf(PdfNames::TPdfCommandToken code)
{
    return TPathPaintingType(std::find(std::begin(PaintingCommands), std::end(PaintingCommands), code) -
                             std::begin(PaintingCommands));
}

} // namespace

void CContentLexer::Next(CContentToken& token)
{
    token.bytes.Empty();
    for (;;)
    {
        while (m_position < m_size && isSpace(m_data[m_position]))
            ++m_position;
        if (m_position < m_size && m_data[m_position] == '%')
        {
            while (m_position < m_size && m_data[m_position] != '\n' && m_data[m_position] != '\r')
                ++m_position;
            continue;
        }
        break;
    }
    token.start = m_position;
    if (m_position >= m_size)
    {
        token.kind = CContentToken::End;
        token.end = m_position;
        return;
    }
    const unsigned char c = m_data[m_position];
    switch (c)
    {
    case '/':
        name(token);
        break;
    case '(':
        literal(token);
        break;
    case '<':
        if (m_position + 1 < m_size && m_data[m_position + 1] == '<')
        {
            token.kind = CContentToken::DictBegin;
            m_position += 2;
        }
        else
            hex(token);
        break;
    case '>':
        token.kind = m_position + 1 < m_size && m_data[m_position + 1] == '>' ? CContentToken::DictEnd
                                                                              : CContentToken::Word;
        m_position += token.kind == CContentToken::DictEnd ? 2 : 1;
        break;
    case '[':
    case ']':
        token.kind = c == '[' ? CContentToken::ArrayBegin : CContentToken::ArrayEnd;
        ++m_position;
        break;
    case '{':
    case '}':
    case ')':
        // A stray ) is kept as a word of its own, so it is written back as it came.
        token.kind = c == ')' ? CContentToken::Word : CContentToken::Other;
        ++m_position;
        break;
    default:
        word(token);
        break;
    }
    token.end = m_position;
    if ((token.kind == CContentToken::Word && token.bytes.IsEmpty()) || token.kind == CContentToken::Number)
        token.bytes =
            Orv::CString(reinterpret_cast<const char*>(m_data + token.start), token.end - token.start);
}

void CContentLexer::name(CContentToken& token)
{
    token.kind = CContentToken::Name;
    ++m_position;
    while (m_position < m_size && isRegular(m_data[m_position]))
    {
        const unsigned char c = m_data[m_position++];
        if (c == '#' && m_position + 1 < m_size && hexValue(m_data[m_position]) >= 0 &&
            hexValue(m_data[m_position + 1]) >= 0)
        {
            token.bytes += char(hexValue(m_data[m_position]) * 16 + hexValue(m_data[m_position + 1]));
            m_position += 2;
        }
        else
            token.bytes += char(c);
    }
}

void CContentLexer::literal(CContentToken& token)
{
    token.kind = CContentToken::String;
    ++m_position;
    int depth = 1;
    while (m_position < m_size)
    {
        unsigned char c = m_data[m_position++];
        if (c == '(')
            ++depth;
        else if (c == ')' && --depth == 0)
            return;
        else if (c == '\\' && m_position < m_size)
        {
            c = m_data[m_position++];
            switch (c)
            {
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            case 'b':
                c = '\b';
                break;
            case 'f':
                c = '\f';
                break;
            case '\r':
                if (m_position < m_size && m_data[m_position] == '\n')
                    ++m_position;
                continue;
            case '\n':
                continue;
            default:
                if (c >= '0' && c <= '7')
                {
                    int value = c - '0';
                    for (int i = 0; i < 2 && m_position < m_size && m_data[m_position] >= '0' &&
                                    m_data[m_position] <= '7';
                         ++i)
                        value = value * 8 + (m_data[m_position++] - '0');
                    c = static_cast<unsigned char>(value);
                }
            }
        }
        token.bytes += char(c);
    }
}

void CContentLexer::hex(CContentToken& token)
{
    token.kind = CContentToken::String;
    ++m_position;
    int high = -1;
    while (m_position < m_size && m_data[m_position] != '>')
    {
        const int digit = hexValue(m_data[m_position++]);
        if (digit < 0)
            continue;
        if (high < 0)
            high = digit;
        else
        {
            token.bytes += char(high * 16 + digit);
            high = -1;
        }
    }
    if (high >= 0)
        token.bytes += char(high * 16);
    if (m_position < m_size)
        ++m_position;
}

void CContentLexer::word(CContentToken& token)
{
    while (m_position < m_size && isRegular(m_data[m_position]))
        ++m_position;
    if (m_position == token.start)
        ++m_position;
    const unsigned char* begin = m_data + token.start;
    const unsigned char* end = m_data + m_position;
    if (parseNumber(begin, end, token.number))
    {
        token.kind = CContentToken::Number;
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(begin), size_t(end - begin));
    token.kind =
        text == "true" || text == "false" || text == "null" ? CContentToken::Other : CContentToken::Word;
}

long long CInlineImageHeader::RawLength() const
{
    const long long comps = mask ? 1 : components;
    const long long bits = mask ? 1 : bitsPerComponent;
    if (filtered || width <= 0 || height <= 0 || comps <= 0 || bits <= 0 || width > INT_MAX ||
        height > INT_MAX || bits > 32)
        return -1;
    return (width * comps * bits + 7) / 8 * height;
}

bool CContentLexer::endsAt(int position, int& eiEnd) const
{
    while (position < m_size && isSpace(m_data[position]))
        ++position;
    if (position + 1 >= m_size || m_data[position] != 'E' || m_data[position + 1] != 'I' ||
        (position + 2 < m_size && isRegular(m_data[position + 2])))
        return false;
    eiEnd = position + 2;
    return true;
}

int CContentLexer::findEnd(int start, const char* bytes, int count, int& eiEnd) const
{
    const std::string_view data(reinterpret_cast<const char*>(m_data), size_t(m_size));
    for (size_t at = data.find(std::string_view(bytes, size_t(count)), size_t(start)); at != data.npos;
         at = data.find(std::string_view(bytes, size_t(count)), at + 1))
        if (endsAt(int(at) + count, eiEnd))
            return int(at) + count;
    return -1;
}

void CContentLexer::ReadInlineImageData(const CInlineImageHeader& header, int& dataStart, int& dataEnd)
{
    if (m_position < m_size && isSpace(m_data[m_position]))
        ++m_position;
    dataStart = m_position;
    int eiEnd = 0;
    // The length the dictionary gives, or that the samples take, or where the filter's data end: binary
    // data may hold E and I between white space.
    const long long length = header.length >= 0 ? header.length : header.RawLength();
    if (length >= 0 && length <= m_size - dataStart && endsAt(dataStart + int(length), eiEnd))
        dataEnd = dataStart + int(length);
    else if (header.firstFilter == "A85" || header.firstFilter == "ASCII85Decode")
        dataEnd = findEnd(dataStart, "~>", 2, eiEnd);
    else if (header.firstFilter == "AHx" || header.firstFilter == "ASCIIHexDecode")
        dataEnd = findEnd(dataStart, ">", 1, eiEnd);
    else if (header.firstFilter == "DCT" || header.firstFilter == "DCTDecode")
        dataEnd = findEnd(dataStart, "\xFF\xD9", 2, eiEnd);
    else
        dataEnd = -1;
    if (dataEnd < 0)
    {
        // The last resort: EI between white space and a delimiter or the end.
        for (int i = dataStart; i + 1 < m_size && dataEnd < 0; ++i)
            if (m_data[i] == 'E' && m_data[i + 1] == 'I' && i > dataStart && isSpace(m_data[i - 1]) &&
                (i + 2 == m_size || !isRegular(m_data[i + 2])))
            {
                dataEnd = i - 1;
                eiEnd = i + 2;
            }
    }
    if (dataEnd < 0)
    {
        // A stream that ends inside the data keeps them all.
        dataEnd = m_size;
        eiEnd = m_size;
    }
    m_position = eiEnd;
}

bool CPdfContentCommandSupport::GetNumber(float& value)
{
    if (m_stack.empty() || m_stack.back().kind != CContentToken::Number)
        return false;
    value = m_stack.back().number;
    m_stack.pop_back();
    return true;
}

bool CPdfContentCommandSupport::GetName(Orv::CString& name)
{
    return takeBytes(CContentToken::Name, name);
}

bool CPdfContentCommandSupport::GetString(Orv::CString& bytes)
{
    return takeBytes(CContentToken::String, bytes);
}

bool CPdfContentCommandSupport::takeBytes(CContentToken::TKind kind, Orv::CString& bytes)
{
    if (m_stack.empty() || m_stack.back().kind != kind)
        return false;
    bytes = std::move(m_stack.back().bytes);
    m_stack.pop_back();
    return true;
}

Orv::CString CPdfContentCommandSupport::NumbersAsRead() const
{
    Orv::CString numbers;
    for (const CContentToken& token : m_stack)
        if (token.kind == CContentToken::Number)
        {
            if (!numbers.IsEmpty())
                numbers += ' ';
            numbers += token.bytes;
        }
    return numbers;
}

bool CPdfContentCommandSupport::GetArrayOfNumbers(Orv::CArray<float>& values)
{
    int first = int(m_stack.size());
    while (first > 0 && m_stack[size_t(first) - 1].kind == CContentToken::Number)
        --first;
    for (size_t i = size_t(first); i < m_stack.size(); ++i)
        values.Add(m_stack[i].number);
    m_stack.resize(size_t(first));
    return !values.IsEmpty();
}

bool CPdfContentCommandSupport::GetSCN(Orv::CString& pattern, Orv::CArray<float>& values)
{
    if (!m_stack.empty() && m_stack.back().kind == CContentToken::Name)
        GetName(pattern);
    return GetArrayOfNumbers(values) || !pattern.IsEmpty();
}

bool CPdfContentCommandSupport::GetMatrix(CTransformationMatrix& m)
{
    return GetNumber(m.f) && GetNumber(m.e) && GetNumber(m.d) && GetNumber(m.c) && GetNumber(m.b) &&
           GetNumber(m.a);
}

bool CPdfContentCommandSupport::GetTextArray(CTextContentString& string)
{
    if (m_stack.empty() || m_stack.back().kind != CContentToken::ArrayEnd)
        return false;
    size_t begin = m_stack.size() - 1;
    while (begin > 0 && m_stack[begin - 1].kind != CContentToken::ArrayBegin)
        --begin;
    if (begin == 0)
        return false;
    Orv::CArray<unsigned char> bytes;
    // One field per adjustment the string holds; numbers that add up into one are formatted.
    Orv::CString numbers;
    bool asRead = true, inField = false;
    for (size_t i = begin; i + 1 < m_stack.size(); ++i)
    {
        const CContentToken& element = m_stack[i];
        if (element.kind == CContentToken::Number)
        {
            string.AddAdditionalSpace(element.number);
            asRead = asRead && !inField;
            inField = true;
            numbers += element.bytes;
        }
        else if (element.kind == CContentToken::String)
        {
            numbers += ' ';
            inField = false;
            bytes.SetSize(0);
            bytes.Append(reinterpret_cast<const unsigned char*>(element.bytes.c_str()),
                         element.bytes.GetLength());
            string.AddStringPart(bytes, true);
        }
        else
            return false;
    }
    m_stack.resize(begin - 1);
    if (asRead)
        string.SetNumbersAsRead(std::move(numbers));
    return true;
}

CContentStreamParser::CContentStreamParser(Orv::CPtr<IContent> content, const unsigned char* data, int size)
    : m_content(std::move(content)), m_lexer(data, size)
{
    if (m_content == nullptr)
        ORV_INTERNAL_ERROR();
}

bool CContentStreamParser::nextOperator(CContentToken& token)
{
    for (;;)
    {
        m_lexer.Next(token);
        if (token.kind == CContentToken::End)
            return false;
        if (token.kind == CContentToken::Word)
        {
            m_operandsStart = m_operands.IsEmpty() ? token.start : m_operands.Bottom().start;
            m_numbers = m_operands.NumbersAsRead();
            token.command = commandOf(token.bytes);
            return true;
        }
        m_operands.Push(std::move(token));
    }
}

void CContentStreamParser::Parse()
{
    CContentToken token;
    while (nextOperator(token))
    {
        processCommand(token);
        m_operands.Empty();
    }
    // Operands that no operator took, and a path that no painting operator ended, are kept as well.
    if (!m_operands.IsEmpty())
        m_content->AddUndefinedContentItem(unparsed(CContentToken{}));
    if (m_path != nullptr)
        m_path->SetPathPaintingType(ppNone);
    flushPath();
}

Orv::CString CContentStreamParser::unparsed(const CContentToken& op) const
{
    // From the first operand the operator had, also when a failed handler took some of them.
    const int start = op.kind == CContentToken::Word ? m_operandsStart : m_operands.Bottom().start;
    const int end = op.kind == CContentToken::Word ? op.end : m_operands.Top().end;
    return Orv::CString(reinterpret_cast<const char*>(m_lexer.GetData() + start), end - start);
}

void CContentStreamParser::storeUnparsed(const CContentToken& op)
{
    const Orv::CString text = unparsed(op);
    if (m_text != nullptr)
        m_text->AddUndefinedContentItem(text);
    else
        m_content->AddUndefinedContentItem(text);
}

void CContentStreamParser::flushPath()
{
    if (m_path == nullptr)
        return;
    m_content->AddContentItem(m_path.Get());
    m_path = nullptr;
}

IPathConstruction& CContentStreamParser::currentPath()
{
    if (m_path == nullptr)
    {
        m_path = Orv::DynamicPtrCast<IPathConstruction>(Orv::DoCreateObject(PathConstructionClassName));
        if (m_path == nullptr)
            ORV_INTERNAL_ERROR();
    }
    return *m_path;
}

void CContentStreamParser::keepNumbers(Orv::IObject* item, Orv::CString numbers)
{
    if (auto* read = dynamic_cast<CNumbersAsRead*>(item))
        read->SetNumbersAsRead(std::move(numbers));
}

void CContentStreamParser::processCommand(const CContentToken& op)
{
    if (op.command == PdfNames::PdfCommand_BI)
    {
        flushPath();
        if (!m_operands.IsEmpty())
            m_content->AddUndefinedContentItem(unparsed(CContentToken{}));
        m_operands.Empty();
        const CInlineImageBytes image = inlineImage(op);
        const unsigned char* data = m_lexer.GetData();
        Orv::CArray<unsigned char> bytes;
        bytes.Append(data + image.dataStart, image.dataEnd - image.dataStart);
        m_content->AddContentItem(Orv::CPtr<IContentItem>(new CInlineImageContentItem(
            Orv::CString(reinterpret_cast<const char*>(data + image.start), image.end - image.start),
            Orv::CString(reinterpret_cast<const char*>(data + image.dictionaryStart),
                         image.dictionaryEnd - image.dictionaryStart),
            std::move(bytes))));
        return;
    }
    if (processPathCommand(op.command))
        return;
    // Any other operator ends a path still being built where it stands, so that nothing moves.
    if (m_path != nullptr)
    {
        m_path->SetPathPaintingType(ppNone);
        flushPath();
    }
    if (op.command == PdfNames::PdfCommand_BT)
    {
        if (!m_operands.IsEmpty())
            m_content->AddUndefinedContentItem(unparsed(CContentToken{}));
        m_operands.Empty();
        parseText();
        return;
    }
    if (op.command == PdfNames::PdfCommand_ET && m_operands.IsEmpty())
        return;
    if (!processPageCommand(op.command))
        storeUnparsed(op);
}

bool CContentStreamParser::processPathCommand(PdfNames::TPdfCommandToken code)
{
    float x1, y1, x2, y2, x3, y3;
    bool ok = true;
    switch (code)
    {
    case PdfNames::PdfCommand_m:
    case PdfNames::PdfCommand_l:
        ok = m_operands.GetNumber(y1) && m_operands.GetNumber(x1) && m_operands.IsEmpty();
        if (ok && code == PdfNames::PdfCommand_m)
            currentPath().SetStartPathPoint(x1, y1);
        else if (ok)
            currentPath().AddLineToPathToPoint(x1, y1);
        break;
    case PdfNames::PdfCommand_c:
        ok = m_operands.GetNumber(y3) && m_operands.GetNumber(x3) && m_operands.GetNumber(y2) &&
             m_operands.GetNumber(x2) && m_operands.GetNumber(y1) && m_operands.GetNumber(x1) &&
             m_operands.IsEmpty();
        if (ok)
            currentPath().AddCubicBezierCPath({x1, y1}, {x2, y2}, {x3, y3});
        break;
    case PdfNames::PdfCommand_v:
    case PdfNames::PdfCommand_y:
        ok = m_operands.GetNumber(y3) && m_operands.GetNumber(x3) && m_operands.GetNumber(y1) &&
             m_operands.GetNumber(x1) && m_operands.IsEmpty();
        if (ok && code == PdfNames::PdfCommand_v)
            currentPath().AddCubicBezierVPath({x1, y1}, {x3, y3});
        else if (ok)
            currentPath().AddCubicBezierYPath({x1, y1}, {x3, y3});
        break;
    case PdfNames::PdfCommand_re:
        ok = m_operands.GetNumber(y2) && m_operands.GetNumber(x2) && m_operands.GetNumber(y1) &&
             m_operands.GetNumber(x1) && m_operands.IsEmpty();
        if (ok)
            currentPath().AddRectPath(x1, y1, x2, y2);
        break;
    case PdfNames::PdfCommand_h:
    case PdfNames::PdfCommand_W:
    case PdfNames::PdfCommand_WStar:
        ok = m_operands.IsEmpty();
        if (ok && code == PdfNames::PdfCommand_h)
            currentPath().CloseSubpath();
        else if (ok && code == PdfNames::PdfCommand_W)
            currentPath().AddClippingNonzeroWindingNumberRule();
        else if (ok)
            currentPath().AddClippingEvenOddRule();
        break;
    case PdfNames::PdfCommand_S:
    case PdfNames::PdfCommand_s:
    case PdfNames::PdfCommand_f:
    case PdfNames::PdfCommand_F:
    case PdfNames::PdfCommand_fStar:
    case PdfNames::PdfCommand_B:
    case PdfNames::PdfCommand_BStar:
    case PdfNames::PdfCommand_b:
    case PdfNames::PdfCommand_bStar:
    case PdfNames::PdfCommand_n:
        ok = m_operands.IsEmpty();
        if (ok)
        {
            currentPath().SetPathPaintingType(paintingOf(code));
            flushPath();
        }
        break;
    default:
        return false;
    }
    if (ok && m_path != nullptr && m_path->Count() > 0)
        keepNumbers(m_path->Item(m_path->Count() - 1), std::move(m_numbers));
    return ok;
}

Orv::CPtr<Orv::IObject> CContentStreamParser::sharedItem(PdfNames::TPdfCommandToken code)
{
    CPdfContentCommandSupport& in = m_operands;
    float v[4];
    Orv::CString name;
    Orv::CArray<float> components;
    Orv::CPtr<Orv::IObject> item;
    switch (code)
    {
    case PdfNames::PdfCommand_Tc:
    case PdfNames::PdfCommand_Tw:
    case PdfNames::PdfCommand_Tz:
    case PdfNames::PdfCommand_TL:
    case PdfNames::PdfCommand_Ts:
    case PdfNames::PdfCommand_w:
        if (!in.GetNumber(v[0]))
            return nullptr;
        if (code == PdfNames::PdfCommand_Tc)
            item = new CCharSpacing(v[0]);
        else if (code == PdfNames::PdfCommand_Tw)
            item = new CWordSpacing(v[0]);
        else if (code == PdfNames::PdfCommand_Tz)
            item = new CHorzScaling(v[0]);
        else if (code == PdfNames::PdfCommand_TL)
            item = new CLeading(v[0]);
        else if (code == PdfNames::PdfCommand_Ts)
            item = new CTextRise(v[0]);
        else
            item = new CLineWidthImpl(v[0]);
        break;
    case PdfNames::PdfCommand_Tf:
        if (!in.GetNumber(v[0]) || !in.GetName(name))
            return nullptr;
        item = new CFont(name, v[0]);
        break;
    case PdfNames::PdfCommand_Tr:
    {
        if (!in.GetNumber(v[0]))
            return nullptr;
        const long mode = std::lround(v[0]);
        if (mode < TextRenderFill || mode > TextRenderClip)
            return nullptr;
        item = new CRenderMode(TTextRenderingMode(mode));
        break;
    }
    case PdfNames::PdfCommand_CS:
    case PdfNames::PdfCommand_cs:
        if (!in.GetName(name))
            return nullptr;
        item = new CColorSpaceCommand(name, code == PdfNames::PdfCommand_CS);
        break;
    case PdfNames::PdfCommand_SC:
    case PdfNames::PdfCommand_sc:
        if (!in.GetArrayOfNumbers(components))
            return nullptr;
        item = new CColorSC(components, code == PdfNames::PdfCommand_SC);
        break;
    case PdfNames::PdfCommand_SCN:
    case PdfNames::PdfCommand_scn:
        if (!in.GetSCN(name, components))
            return nullptr;
        item = new CColorSCN(components, name, code == PdfNames::PdfCommand_SCN);
        break;
    case PdfNames::PdfCommand_G:
    case PdfNames::PdfCommand_g:
    case PdfNames::PdfCommand_RG:
    case PdfNames::PdfCommand_rg:
    {
        const bool rgb = code == PdfNames::PdfCommand_RG || code == PdfNames::PdfCommand_rg;
        for (int i = rgb ? 2 : 0; i >= 0; --i)
            if (!in.GetNumber(v[i]))
                return nullptr;
        auto* color = new CColor(0, code == PdfNames::PdfCommand_G || code == PdfNames::PdfCommand_RG, rgb);
        item = color;
        color->SetComponents(v[0], rgb ? v[1] : v[0], rgb ? v[2] : v[0]);
        break;
    }
    case PdfNames::PdfCommand_K:
    case PdfNames::PdfCommand_k:
        for (int i = 3; i >= 0; --i)
            if (!in.GetNumber(v[i]))
                return nullptr;
        item = new CCmykColor(v[0], v[1], v[2], v[3], code == PdfNames::PdfCommand_K);
        break;
    default:
        return nullptr;
    }
    // Surplus operands would be lost: such an operator is kept as read.
    if (!in.IsEmpty())
        return nullptr;
    keepNumbers(item.Get(), std::move(m_numbers));
    return item;
}

bool CContentStreamParser::processPageCommand(PdfNames::TPdfCommandToken code)
{
    switch (code)
    {
    case PdfNames::PdfCommand_q:
    case PdfNames::PdfCommand_Q:
        if (!m_operands.IsEmpty())
            return false;
        m_content->AddContentItem(code == PdfNames::PdfCommand_q
                                      ? static_cast<IContentItem*>(new CPushGraphicsState)
                                      : static_cast<IContentItem*>(new CPopGraphicsState));
        return true;
    case PdfNames::PdfCommand_cm:
    {
        CTransformationMatrix m;
        if (!m_operands.GetMatrix(m) || !m_operands.IsEmpty())
            return false;
        m_content->ConcatenateMatrixes(m);
        keepNumbers(m_content->Item(m_content->Count() - 1), std::move(m_numbers));
        return true;
    }
    case PdfNames::PdfCommand_Do:
    {
        Orv::CString name;
        if (!m_operands.GetName(name) || !m_operands.IsEmpty())
            return false;
        m_content->DrawExternalObject(name);
        return true;
    }
    default:
    {
        Orv::CPtr<IContentItem> item = Orv::DynamicPtrCast<IContentItem>(sharedItem(code));
        if (item == nullptr)
            return false;
        m_content->AddContentItem(item);
        return true;
    }
    }
}

void CContentStreamParser::parseText()
{
    m_text = m_content->AddTextContent();
    CContentToken token;
    while (nextOperator(token))
    {
        if (m_operands.IsEmpty() && token.command == PdfNames::PdfCommand_ET)
            break;
        if (token.command == PdfNames::PdfCommand_BI)
            m_text->AddUndefinedContentItem(inlineImageText(token));
        else if (m_operands.IsEmpty() && token.command == PdfNames::PdfCommand_BT)
            // A BT inside a text object only starts the text and line matrices again.
            m_text->SetMatrix({});
        else if (!processTextCommand(*m_text, token.command))
            storeUnparsed(token);
        m_operands.Empty();
    }
    if (!m_operands.IsEmpty())
        m_text->AddUndefinedContentItem(unparsed(CContentToken{}));
    m_operands.Empty();
    // A text object left empty stays an item of the content; the writer writes nothing for it.
    m_text = nullptr;
}

bool CContentStreamParser::processTextCommand(ITextContent& text, PdfNames::TPdfCommandToken code)
{
    float x, y;
    CTransformationMatrix m;
    Orv::CString bytes;
    switch (code)
    {
    case PdfNames::PdfCommand_Td:
    case PdfNames::PdfCommand_TD:
        if (!m_operands.GetNumber(y) || !m_operands.GetNumber(x) || !m_operands.IsEmpty())
            return false;
        text.ChangeMatrix(x, y, code == PdfNames::PdfCommand_TD);
        keepNumbers(text.Item(text.Count() - 1), std::move(m_numbers));
        return true;
    case PdfNames::PdfCommand_Tm:
    case PdfNames::PdfCommand_cm:
        if (!m_operands.GetMatrix(m) || !m_operands.IsEmpty())
            return false;
        if (code == PdfNames::PdfCommand_Tm)
            text.SetMatrix(m);
        else
            text.AddContentItem(new CConcatenateMatrixes(m));
        keepNumbers(text.Item(text.Count() - 1), std::move(m_numbers));
        return true;
    case PdfNames::PdfCommand_TStar:
        if (!m_operands.IsEmpty())
            return false;
        text.ChangeMatrixByLeading();
        return true;
    case PdfNames::PdfCommand_Tj:
    case PdfNames::PdfCommand_Quote:
    case PdfNames::PdfCommand_DoubleQuote:
    {
        float wordSpacing = 0, charSpacing = 0;
        if (!m_operands.GetString(bytes) ||
            (code == PdfNames::PdfCommand_DoubleQuote &&
             (!m_operands.GetNumber(charSpacing) || !m_operands.GetNumber(wordSpacing))) ||
            !m_operands.IsEmpty())
            return false;
        // ' and " are T* and Tj, with Tw and Tc first for ": the same effect.
        if (code == PdfNames::PdfCommand_DoubleQuote)
        {
            const int space = m_numbers.Find(' ');
            text.SetWordSpacing(wordSpacing);
            keepNumbers(text.Item(text.Count() - 1), m_numbers.Left(space));
            text.SetCharacterSpacing(charSpacing);
            keepNumbers(text.Item(text.Count() - 1), m_numbers.Mid(space + 1));
        }
        if (code != PdfNames::PdfCommand_Tj)
            text.ChangeMatrixByLeading();
        Orv::CArray<unsigned char> part;
        part.Append(reinterpret_cast<const unsigned char*>(bytes.c_str()), bytes.GetLength());
        text.AddString()->AddStringPart(part, true);
        return true;
    }
    case PdfNames::PdfCommand_TJ:
    {
        Orv::CPtr<CTextContentString> string(new CTextContentString);
        if (!m_operands.GetTextArray(*string) || !m_operands.IsEmpty())
            return false;
        string->SetTextContent(&text);
        text.AddContentItem(string.Get());
        return true;
    }
    default:
    {
        Orv::CPtr<ITextContentItem> item = Orv::DynamicPtrCast<ITextContentItem>(sharedItem(code));
        if (item == nullptr)
            return false;
        text.AddContentItem(item);
        return true;
    }
    }
}

namespace
{
// The number of components of an inline colour space by its name; -1 for a resource name.
int componentsOf(const Orv::CString& name)
{
    if (name == "G" || name == "DeviceGray" || name == "I" || name == "Indexed")
        return 1;
    if (name == "RGB" || name == "DeviceRGB")
        return 3;
    return name == "CMYK" || name == "DeviceCMYK" ? 4 : -1;
}

bool isKey(const Orv::CString& key, const char* full, const char* abbreviation)
{
    return key == full || key == abbreviation;
}
} // namespace

CContentStreamParser::CInlineImageBytes CContentStreamParser::inlineImage(const CContentToken& begin)
{
    CInlineImageBytes bytes{};
    bytes.start = m_operands.IsEmpty() ? begin.start : m_operands.Bottom().start;
    bytes.dictionaryStart = begin.end;
    CInlineImageHeader header;
    CContentToken token;
    Orv::CString key;
    int depth = 0;      // of arrays and dictionaries inside the value
    bool first = false; // the next lexeme is an array's first item
    for (;;)
    {
        m_lexer.Next(token);
        if (token.kind == CContentToken::End || (token.kind == CContentToken::Word && token.bytes == "ID"))
            break;
        const bool atKey = depth == 0 && key.IsEmpty();
        if (token.kind == CContentToken::ArrayBegin || token.kind == CContentToken::DictBegin)
        {
            first = depth == 0 && token.kind == CContentToken::ArrayBegin;
            ++depth;
            continue;
        }
        if (token.kind == CContentToken::ArrayEnd || token.kind == CContentToken::DictEnd)
        {
            depth = depth > 0 ? depth - 1 : 0;
            if (depth == 0)
                key = Orv::CString();
            continue;
        }
        if (atKey)
        {
            if (token.kind == CContentToken::Name)
                key = token.bytes;
            continue;
        }
        const bool value = depth == 0 || (depth == 1 && first);
        first = false;
        if (value && token.kind == CContentToken::Number)
        {
            const long long n = token.number >= 0 && token.number < 1e12 ? (long long)token.number : -1;
            if (isKey(key, "Width", "W"))
                header.width = n;
            else if (isKey(key, "Height", "H"))
                header.height = n;
            else if (isKey(key, "BitsPerComponent", "BPC"))
                header.bitsPerComponent = n;
            else if (isKey(key, "Length", "L"))
                header.length = n;
        }
        else if (value && token.kind == CContentToken::Name && isKey(key, "ColorSpace", "CS"))
            header.components = componentsOf(token.bytes);
        else if (value && token.kind == CContentToken::Name && isKey(key, "Filter", "F"))
        {
            header.filtered = true;
            header.firstFilter = token.bytes;
        }
        else if (value && token.kind == CContentToken::Other && isKey(key, "ImageMask", "IM"))
            header.mask = token.end - token.start == 4 && m_lexer.GetData()[token.start] == 't';
        if (depth == 0)
            key = Orv::CString();
    }
    bytes.dictionaryEnd = token.kind == CContentToken::End ? m_lexer.GetPosition() : token.start;
    if (token.kind == CContentToken::End)
    {
        bytes.dataStart = bytes.dataEnd = bytes.end = m_lexer.GetPosition();
        return bytes;
    }
    m_lexer.ReadInlineImageData(header, bytes.dataStart, bytes.dataEnd);
    bytes.end = m_lexer.GetPosition();
    return bytes;
}

Orv::CString CContentStreamParser::inlineImageText(const CContentToken& begin)
{
    const CInlineImageBytes image = inlineImage(begin);
    return Orv::CString(reinterpret_cast<const char*>(m_lexer.GetData() + image.start),
                        image.end - image.start);
}

} // namespace Pagewright
