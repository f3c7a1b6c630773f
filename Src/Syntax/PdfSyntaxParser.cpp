#include "PdfSyntaxParser.h"

#include "PdfSyntax.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace Pagewright
{

using namespace PdfSyntax;

namespace
{

constexpr long long Int64Max = std::numeric_limits<long long>::max();
constexpr long long Int64Min = std::numeric_limits<long long>::min();

// Accumulates value * 10 + digit, saturating at the 64-bit range.
long long accumulate(long long value, int digit)
{
    long long result;
    if (__builtin_mul_overflow(value, 10, &result) || __builtin_add_overflow(result, digit, &result))
        return value < 0 || (value == 0 && digit < 0) ? Int64Min : Int64Max;
    return result;
}

// The integer of a run of integer characters with an optional leading sign. The characters are not
// checked to be digits: each one adds its code minus 48, as readers of PDF have always done.
long long integerValue(const unsigned char* text, size_t size)
{
    size_t i = 0;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < size; ++i)
    {
        value = accumulate(value, text[i] - '0');
        if (value == Int64Max || value == Int64Min)
            break;
    }
    if (negative)
        value = value == Int64Min ? Int64Max : -value;
    return value;
}

// The lexemes that are the same wherever they occur.
struct CSharedLexemes
{
    explicit CSharedLexemes(const CStringToEnumFastConverter<PdfNames::TPdfCommandToken>* converter)
    {
        commands.reserve(PdfNames::PdfCommandCount);
        for (int token = 0; token < PdfNames::PdfCommandCount; ++token)
            commands.emplace_back(static_cast<PdfNames::TPdfCommandToken>(token), converter);
    }

    CPdfLexeme delimiters[PdfLexemeBlockEnd - PdfLexemeArrayBegin + 1] = {
        CPdfLexeme(PdfLexemeArrayBegin), CPdfLexeme(PdfLexemeArrayEnd),   CPdfLexeme(PdfLexemeDictBegin),
        CPdfLexeme(PdfLexemeDictEnd),    CPdfLexeme(PdfLexemeBlockBegin), CPdfLexeme(PdfLexemeBlockEnd)};
    CPdfBoolLexeme trueLexeme{true};
    CPdfBoolLexeme falseLexeme{false};
    CPdfRefLexeme nullLexeme{-1, -1};
    std::vector<CPdfCommandLexeme> commands;
};

const CStringToEnumFastConverter<PdfNames::TPdfCommandToken>* commandConverter()
{
    static const auto* const commands =
        CStringToEnumFastConverter<PdfNames::TPdfCommandToken>::GetInstance(PdfNames::PdfCommandsTable);
    return commands;
}

// Made at the first use, for the life of the process.
CSharedLexemes& sharedLexemes()
{
    static CSharedLexemes lexemes(commandConverter());
    return lexemes;
}

// Lexers over one object (the common case, thousands per file) get small arena blocks; lexers over
// long data, whose buffers are larger, get larger ones.
size_t arenaBlockSize(int bufferSize)
{
    return static_cast<size_t>(std::clamp(bufferSize, 512, 8192)) * 8;
}

} // namespace

CPdfSyntaxParser::CPdfSyntaxParser(Orv::CPtr<Image::CReadImageStream> source, int bufferSize)
    : m_arena(arenaBlockSize(bufferSize)), m_buffer(std::move(source), bufferSize)
{
    start();
}

CPdfSyntaxParser::CPdfSyntaxParser(const unsigned char* data, int size)
    : m_arena(arenaBlockSize(std::min(size, SyntaxParserObjectBufferSize))), m_buffer(data, size)
{
    start();
}

CPdfSyntaxParser::CPdfSyntaxParser(std::shared_ptr<const unsigned char> view, int viewSize,
                                   Orv::CPtr<Image::CReadImageStream> rest, int bufferSize)
    : m_arena(arenaBlockSize(bufferSize)), m_buffer(std::move(view), viewSize, std::move(rest), bufferSize)
{
    start();
}

void CPdfSyntaxParser::start()
{
    // The converters live as long as the process: looked up once, not for each of a file's many lexers.
    static const auto* const names =
        CStringToEnumFastConverter<PdfNames::TPdfNameToken>::GetInstance(PdfNames::PdfNamesTable);
    m_commands = commandConverter();
    m_names = names;
}

CPdfLexeme* CPdfSyntaxParser::delimiter(TPdfLexemeType kind)
{
    return &sharedLexemes().delimiters[kind - PdfLexemeArrayBegin];
}

void* CPdfSyntaxParser::takeFromArena(size_t size)
{
    void* p = m_arena.Take(size);
    if (p == nullptr)
        Orv::ThrowMemoryException();
    return p;
}

template <class T, class... Args>
T* CPdfSyntaxParser::make(Args&&... args)
{
    static_assert(alignof(T) <= Orv::CStackManager::Granule);
    return new (take(sizeof(T))) T(std::forward<Args>(args)...);
}

CLexemeBytes CPdfSyntaxParser::keep(const unsigned char* data, size_t size, bool zeroTerminated)
{
    if (size > static_cast<size_t>(std::numeric_limits<int>::max() - 1))
        Orv::ThrowMemoryException();
    const size_t total = size + (zeroTerminated ? 1 : 0);
    unsigned char* p = nullptr;
    if (total > 0)
    {
        p = static_cast<unsigned char*>(take(total));
        if (size > 0)
            std::memcpy(p, data, size);
        if (zeroTerminated)
            p[size] = 0;
    }
    return {p, static_cast<int>(size)};
}

inline bool CPdfSyntaxParser::skipWindowBlanks()
{
    int count;
    const unsigned char* p = m_buffer.Available(count);
    int i = 0;
    while (i < count && IsWhiteSpace(p[i]))
        ++i;
    m_buffer.Advance(i);
    return i == count;
}

void CPdfSyntaxParser::skipWhiteSpace()
{
    while (skipWindowBlanks() && m_buffer.HasFutureByte(0))
    {
    }
}

void CPdfSyntaxParser::skipComment()
{
    // From "%" up to and including the first CR or LF.
    for (;;)
    {
        int count;
        const unsigned char* p = m_buffer.Available(count);
        int i = 0;
        while (i < count && p[i] != '\r' && p[i] != '\n')
            ++i;
        m_buffer.Advance(i);
        if (i < count)
        {
            m_buffer.Advance();
            return;
        }
        if (!m_buffer.HasFutureByte(0))
            return;
    }
}

CPdfLexeme* CPdfSyntaxParser::NextLexeme()
{
    for (;;)
    {
        if (m_inlineImage)
        {
            if (m_buffer.HasFutureByte(0) && IsWhiteSpace(m_buffer.GetFutureByte(0)))
                m_buffer.Advance();
            m_inlineImage = false;
            m_lexemeStart = m_buffer.GetPosition();
            return inlineImageData();
        }
        // Most lexemes follow a blank or two inside the window: skipped here, without a call.
        if (skipWindowBlanks())
            skipWhiteSpace();
        m_lexemeStart = m_buffer.GetPosition();
        const int c = m_buffer.Current();
        if (c < 0)
            return nullptr;
        switch (c)
        {
        case '%':
            skipComment();
            continue;
        case '/':
            m_buffer.Advance();
            return name();
        case '(':
        case '<':
        case '[':
        case '{':
            if (!m_buffer.HasFutureByte(1) && !m_contentMode)
            {
                m_buffer.Advance();
                return nullptr;
            }
            m_buffer.Advance();
            if (c == '(')
                return literalString();
            if (c == '[')
                return delimiter(PdfLexemeArrayBegin);
            if (c == '{')
                return delimiter(PdfLexemeBlockBegin);
            if (m_buffer.GetFutureByte(0) == '<')
            {
                m_buffer.Advance();
                return delimiter(PdfLexemeDictBegin);
            }
            return hexString();
        case '>':
            m_buffer.Advance();
            if (m_buffer.HasFutureByte(0) && m_buffer.GetFutureByte(0) == '>')
            {
                m_buffer.Advance();
                return delimiter(PdfLexemeDictEnd);
            }
            if (m_contentMode)
                return make<CPdfUndefinedLexeme>(keep(reinterpret_cast<const unsigned char*>(">"), 1));
            continue; // a stray ">" is passed over
        case ')':
            m_buffer.Advance();
            if (m_contentMode)
                return make<CPdfUndefinedLexeme>(keep(reinterpret_cast<const unsigned char*>(")"), 1));
            continue; // a stray ")" is passed over
        case ']':
            m_buffer.Advance();
            return delimiter(PdfLexemeArrayEnd);
        case '}':
            m_buffer.Advance();
            return delimiter(PdfLexemeBlockEnd);
        default:
            return regularLexeme();
        }
    }
}

void CPdfSyntaxParser::skipToLexeme()
{
    for (;;)
    {
        if (skipWindowBlanks())
            skipWhiteSpace();
        if (m_buffer.Current() != '%')
            return;
        skipComment();
    }
}

bool CPdfSyntaxParser::NextIsCommand(PdfNames::TPdfCommandToken token)
{
    if (!m_inlineImage)
    {
        skipToLexeme();
        const char* const text = PdfNames::PdfCommandsTable[token].name;
        const size_t size = std::strlen(text);
        int count;
        const unsigned char* p = m_buffer.Available(count);
        // A run that ends inside the window is the command only if it is exactly its text.
        if (static_cast<size_t>(count) > size)
        {
            if (std::memcmp(p, text, size) != 0 || IsRegular(p[size]))
                return false;
            m_buffer.Advance(static_cast<int>(size));
            return command(token)->GetType() == PdfLexemeCommand;
        }
    }
    const CPdfLexeme* lexeme = NextLexeme();
    return lexeme != nullptr && lexeme->GetType() == PdfLexemeCommand && lexeme->GetCommand() == token;
}

bool CPdfSyntaxParser::NextPlainName(CLexemeBytes& bytes)
{
    if (m_inlineImage)
        return false;
    skipToLexeme();
    // The same run as name() keeps from the window, found before anything is consumed.
    int count;
    const unsigned char* p = m_buffer.Available(count);
    if (count < 2 || p[0] != '/')
        return false;
    int i = 1;
    while (i < count && IsRegular(p[i]) && p[i] != '#')
        ++i;
    if (i == count || IsRegular(p[i]))
        return false;
    m_buffer.Advance(i);
    bytes = {p + 1, i - 1};
    return true;
}

CPdfLexeme* CPdfSyntaxParser::regularLexeme()
{
    int count;
    const unsigned char* p = m_buffer.Available(count);
    // Most runs are plain integers (object numbers, coordinates, counts) that end inside the window:
    // their digits are summed as they are scanned. Eighteen digits cannot overflow.
    {
        int digits = 0;
        long long value = 0;
        while (digits < count && digits < 18 && IsDigit(p[digits]))
            value = value * 10 + (p[digits++] - '0');
        if (digits > 0 && digits < count && !IsRegular(p[digits]))
        {
            m_buffer.Advance(digits);
            return integer(value);
        }
    }
    int i = 0;
    while (i < count && IsRegular(p[i]))
        ++i;
    m_buffer.Advance(i);
    // A run that ends inside the window is classified where it lies; the bytes stay valid until the
    // buffer is next asked for bytes, which classification does only after it has read them.
    if (i > 0 && i < count)
        return classify(p, static_cast<size_t>(i));
    // The run reaches the end of the window: it is collected, however long.
    m_scratch.assign(p, p + i);
    while (m_buffer.HasFutureByte(0))
    {
        p = m_buffer.Available(count);
        i = 0;
        while (i < count && IsRegular(p[i]))
            ++i;
        m_scratch.insert(m_scratch.end(), p, p + i);
        m_buffer.Advance(i);
        if (i < count)
            break;
    }
    if (m_scratch.empty())
        return nullptr;
    return classify(m_scratch.data(), m_scratch.size());
}

CPdfLexeme* CPdfSyntaxParser::classify(const unsigned char* text, size_t size)
{
    bool notNumber = false;
    bool notInteger = false;
    size_t exponent = 0; // index after the last E or e seen before any non-number byte, 0 for none
    for (size_t i = 0; i < size; ++i)
    {
        const unsigned char c = text[i];
        if (!IsRealChar(c))
        {
            notNumber = notInteger = true;
            break;
        }
        if (c == '.')
            notInteger = true;
        else if (c == 'E' || c == 'e')
        {
            exponent = i + 1;
            if (i + 1 < size && text[i + 1] == '-')
                notInteger = true;
        }
    }
    if (notNumber)
        return keyword(text, size);
    if (notInteger)
        return real(text, size);

    const size_t mantissaEnd = exponent > 0 ? exponent - 1 : size;
    long long value = integerValue(text, mantissaEnd);
    if (exponent > 0)
    {
        const long long power = integerValue(text + exponent, size - exponent);
        for (long long k = 0; k < power && value != 0 && value != Int64Max && value != Int64Min; ++k)
            value = accumulate(value, 0);
    }
    return integer(value);
}

CPdfLexeme* CPdfSyntaxParser::integer(long long value)
{
    unsigned generation;
    int length;
    // Content streams hold no references: their integers are not looked past.
    if (m_contentMode || !referenceAhead(generation, length))
        return make<CPdfIntegerNumberLexeme>(value);
    m_buffer.Advance(length);
    // A number outside the object-number range cannot name an object: such a reference reads as null.
    const bool valid = value >= 0 && value <= std::numeric_limits<int>::max();
    return make<CPdfRefLexeme>(valid ? static_cast<int>(value) : -1, static_cast<int>(generation));
}

// White space, a generation, white space, "R" and a byte that is not regular, without consuming.
bool CPdfSyntaxParser::referenceAhead(unsigned& generation, int& length)
{
    // Every integer asks: the bytes are read where they lie in the window, which is filled only when the
    // pattern runs past its end. -1 is the end of the data.
    int count = 0;
    const unsigned char* window = m_buffer.Available(count);
    // The pattern is mostly decided inside the window, read here straight; only a pattern that runs to
    // the window's end is looked at again below, reading on.
    if (count > 0)
    {
        const unsigned char* const end = window + count;
        const unsigned char* q = window;
        if (!IsWhiteSpace(*q))
            return false;
        while (++q < end && IsWhiteSpace(*q))
        {
        }
        const unsigned char* const digits = q;
        unsigned g = 0;
        for (; q < end && IsIntegerChar(*q); ++q)
            g = g * 10u + static_cast<unsigned>(*q - '0');
        if (q < end)
        {
            if (q == digits || !IsWhiteSpace(*q))
                return false;
            while (++q < end && IsWhiteSpace(*q))
            {
            }
            if (q < end && (*q != 'R' || (q + 1 < end && IsRegular(q[1]))))
                return false;
            if (q + 1 < end)
            {
                generation = g;
                length = static_cast<int>(q - window) + 1;
                return true;
            }
        }
    }
    const auto at = [&](int n) -> int
    {
        if (n >= count)
        {
            if (!m_buffer.HasFutureByte(n))
                return -1;
            window = m_buffer.Available(count);
        }
        return window[n];
    };
    int n = 0;
    int c = at(n);
    if (c < 0 || !IsWhiteSpace(static_cast<unsigned char>(c)))
        return false;
    while ((c = at(n)) >= 0 && IsWhiteSpace(static_cast<unsigned char>(c)))
        ++n;
    generation = 0;
    const int digits = n;
    while ((c = at(n)) >= 0 && IsIntegerChar(static_cast<unsigned char>(c)))
    {
        generation = generation * 10u + static_cast<unsigned>(c - '0');
        ++n;
    }
    if (n == digits || c < 0 || !IsWhiteSpace(static_cast<unsigned char>(c)))
        return false;
    while ((c = at(n)) >= 0 && IsWhiteSpace(static_cast<unsigned char>(c)))
        ++n;
    // "R" must end the pattern: white space, a delimiter or the end of the data follows it.
    if (c != 'R' || ((c = at(n + 1)) >= 0 && IsRegular(static_cast<unsigned char>(c))))
        return false;
    length = n + 1;
    return true;
}

CPdfLexeme* CPdfSyntaxParser::real(const unsigned char* text, size_t size)
{
    // Accumulated in double and narrowed once, so that "0.7" is the float nearest to 0.7.
    size_t i = 0;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    double value = 0;
    for (; i < size && text[i] != '.' && text[i] != 'E' && text[i] != 'e'; ++i)
        value = value * 10 + (text[i] - '0');
    bool pointLast = false;
    if (i < size && text[i] == '.')
    {
        ++i;
        pointLast = i == size;
        double f = 0.1;
        for (; i < size && text[i] != 'E' && text[i] != 'e'; ++i, f /= 10)
            value += (text[i] - '0') * f;
    }
    if (negative)
        value = -value;
    if (i < size && !pointLast)
    {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        int exponent = 0;
        for (; i < size && exponent > -1000 && exponent < 1000; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        value *= std::pow(10.0, negativeExponent ? -exponent : exponent);
    }
    constexpr double FloatMax = std::numeric_limits<float>::max();
    if (!(value <= FloatMax))
        value = std::isnan(value) ? 0 : FloatMax;
    else if (value < -FloatMax)
        value = -FloatMax;
    return make<CPdfFloatNumberLexeme>(static_cast<float>(value));
}

CPdfLexeme* CPdfSyntaxParser::keyword(const unsigned char* text, size_t size)
{
    // A regular run holds no zero byte, so its length is that of the text.
    const int token = m_commands->Find(text, static_cast<int>(size));
    if (token == -1)
        return make<CPdfUndefinedLexeme>(keep(text, size));
    return command(static_cast<PdfNames::TPdfCommandToken>(token));
}

CPdfLexeme* CPdfSyntaxParser::command(PdfNames::TPdfCommandToken token)
{
    switch (token)
    {
    case PdfNames::PdfCommand_true:
        return &sharedLexemes().trueLexeme;
    case PdfNames::PdfCommand_false:
        return &sharedLexemes().falseLexeme;
    case PdfNames::PdfCommand_null:
        return &sharedLexemes().nullLexeme;
    case PdfNames::PdfCommand_ID:
        m_inlineImage = true;
        break;
    case PdfNames::PdfCommand_EI:
        m_inlineImage = false;
        break;
    case PdfNames::PdfCommand_stream:
        streamLineEnd();
        break;
    default:
        break;
    }
    return &sharedLexemes().commands[static_cast<size_t>(token)];
}

void CPdfSyntaxParser::streamLineEnd()
{
    // One end of line belongs to the keyword: the cursor then stands on the first data byte. Blanks
    // before it are taken as part of that line, as other readers take them.
    bool blanks = false;
    for (int c = m_buffer.Current(); c == ' ' || c == '\t'; c = m_buffer.Current())
    {
        m_buffer.Advance();
        blanks = true;
    }
    const int c = m_buffer.Current();
    const bool crLf = c == '\r' && m_buffer.HasFutureByte(1) && m_buffer.GetFutureByte(1) == '\n';
    if (crLf)
        m_buffer.Advance(2);
    else if (c == '\r' || c == '\n')
        m_buffer.Advance();
    m_streamLineEndProper = !blanks && (crLf || c == '\n');
}

CPdfLexeme* CPdfSyntaxParser::name()
{
    // Most names end inside the window and have no #: kept straight from it.
    int count;
    const unsigned char* p = m_buffer.Available(count);
    int i = 0;
    while (i < count && IsRegular(p[i]) && p[i] != '#')
        ++i;
    if (i < count && !IsRegular(p[i]))
    {
        m_buffer.Advance(i);
        return make<CPdfNameLexeme>(keep(p, static_cast<size_t>(i), true), m_names, false);
    }
    m_scratch.clear();
    for (;;)
    {
        const int c = m_buffer.Current();
        if (c < 0 || !IsRegular(static_cast<unsigned char>(c)))
            break;
        if (c == '#')
        {
            const int high = m_buffer.HasFutureByte(1) ? HexValue(m_buffer.GetFutureByte(1)) : -1;
            const int low = high >= 0 && m_buffer.HasFutureByte(2) ? HexValue(m_buffer.GetFutureByte(2)) : -1;
            if (low >= 0)
            {
                m_scratch.push_back(static_cast<unsigned char>(high * 16 + low));
                m_buffer.Advance(3);
                continue;
            }
        }
        m_scratch.push_back(static_cast<unsigned char>(c));
        m_buffer.Advance();
    }
    return make<CPdfNameLexeme>(keepScratch(true), m_names, true);
}

CPdfLexeme* CPdfSyntaxParser::literalString()
{
    // Most strings hold no escape, parenthesis or CR and end inside the window: kept straight from it.
    {
        int count;
        const unsigned char* p = m_buffer.Available(count);
        int i = 0;
        while (i < count && p[i] != '(' && p[i] != ')' && p[i] != '\\' && p[i] != '\r')
            ++i;
        if (i < count && p[i] == ')')
        {
            m_buffer.Advance(i + 1);
            return make<CPdfStringLexeme>(keep(p, static_cast<size_t>(i)));
        }
    }
    // An unterminated string ends where the data ends, with the bytes read so far.
    m_scratch.clear();
    int depth = 0;
    for (;;)
    {
        int count;
        const unsigned char* p = m_buffer.Available(count);
        int i = 0;
        while (i < count && p[i] != '(' && p[i] != ')' && p[i] != '\\' && p[i] != '\r')
            ++i;
        m_scratch.insert(m_scratch.end(), p, p + i);
        m_buffer.Advance(i);
        if (i == count)
        {
            if (!m_buffer.HasFutureByte(0))
                break;
            continue; // the window was used up: scan the refilled one
        }
        const int c = p[i];
        m_buffer.Advance();
        if (c == '(')
        {
            ++depth;
            m_scratch.push_back('(');
        }
        else if (c == ')')
        {
            if (depth == 0)
                break;
            --depth;
            m_scratch.push_back(')');
        }
        else if (c == '\r')
        {
            // CR and CR LF are stored as one LF.
            m_scratch.push_back('\n');
            if (m_buffer.Current() == '\n')
                m_buffer.Advance();
        }
        else
        {
            const int e = m_buffer.Current();
            if (e < 0)
                break;
            m_buffer.Advance();
            switch (e)
            {
            case 'n':
                m_scratch.push_back('\n');
                break;
            case 'r':
                m_scratch.push_back('\r');
                break;
            case 't':
                m_scratch.push_back('\t');
                break;
            case 'b':
                m_scratch.push_back('\b');
                break;
            case 'f':
                m_scratch.push_back('\f');
                break;
            case '\r': // line continuation
                if (m_buffer.Current() == '\n')
                    m_buffer.Advance();
                break;
            case '\n':
                break;
            default:
                if (e >= '0' && e <= '7')
                {
                    unsigned value = static_cast<unsigned>(e - '0');
                    for (int k = 0; k < 2; ++k)
                    {
                        const int d = m_buffer.Current();
                        if (d < '0' || d > '7')
                            break;
                        value = (value * 8 + static_cast<unsigned>(d - '0')) & 0xFF;
                        m_buffer.Advance();
                    }
                    m_scratch.push_back(static_cast<unsigned char>(value));
                }
                else
                    m_scratch.push_back(static_cast<unsigned char>(e)); // ( ) \ and unknown escapes
                break;
            }
        }
    }
    return make<CPdfStringLexeme>(keepScratch());
}

CPdfLexeme* CPdfSyntaxParser::hexString()
{
    m_scratch.clear();
    if (m_contentMode)
    {
        // Only the digits count: a byte that is none is passed over.
        int high = -1;
        for (int c = m_buffer.Current(); c >= 0 && c != '>'; c = m_buffer.Current())
        {
            m_buffer.Advance();
            const int digit = HexValue(static_cast<unsigned char>(c));
            if (digit < 0)
                continue;
            if (high < 0)
                high = digit;
            else
            {
                m_scratch.push_back(static_cast<unsigned char>(high * 16 + digit));
                high = -1;
            }
        }
        if (m_buffer.Current() == '>')
            m_buffer.Advance();
        if (high >= 0)
            m_scratch.push_back(static_cast<unsigned char>(high * 16));
        return make<CPdfStringLexeme>(keepScratch());
    }
    // The next byte that is not white space or part of a comment, consumed; -1 at the end.
    auto next = [this]() -> int
    {
        for (;;)
        {
            skipWhiteSpace();
            const int c = m_buffer.Current();
            if (c != '%')
            {
                if (c >= 0)
                    m_buffer.Advance();
                return c;
            }
            skipComment();
        }
    };
    for (;;)
    {
        const int first = next();
        if (first < 0 || first == '>')
            break;
        const int second = next();
        const int high = HexValue(static_cast<unsigned char>(first));
        if (second < 0 || second == '>')
        {
            if (high < 0)
                return nullptr;
            m_scratch.push_back(static_cast<unsigned char>(high * 16));
            break;
        }
        const int low = HexValue(static_cast<unsigned char>(second));
        if (high < 0 || low < 0)
            return nullptr;
        m_scratch.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return make<CPdfStringLexeme>(keepScratch());
}

namespace
{
// Whether EI, standing alone, follows the position after white space.
bool endsAt(const unsigned char* p, long long count, long long position)
{
    while (position < count && IsWhiteSpace(p[position]))
        ++position;
    return position + 1 < count && p[position] == 'E' && p[position + 1] == 'I' &&
           (position + 2 == count || !IsRegular(p[position + 2]));
}
} // namespace

long long CPdfSyntaxParser::hintedDataEnd()
{
    const long long length = m_dataLength;
    const std::string_view marker = m_dataEnd;
    m_dataLength = -1;
    m_dataEnd = {};
    int count;
    const unsigned char* p = m_buffer.Available(count);
    if (length >= 0 && length <= count && endsAt(p, count, length))
        return length;
    if (marker.empty())
        return -1;
    const std::string_view window(reinterpret_cast<const char*>(p), static_cast<size_t>(count));
    for (size_t at = window.find(marker); at != window.npos; at = window.find(marker, at + 1))
        if (endsAt(p, count, static_cast<long long>(at + marker.size())))
            return static_cast<long long>(at + marker.size());
    return -1;
}

CPdfLexeme* CPdfSyntaxParser::inlineImageData()
{
    if (m_dataLength >= 0 || !m_dataEnd.empty())
    {
        const long long end = hintedDataEnd();
        if (end >= 0)
        {
            int count;
            const unsigned char* p = m_buffer.Available(count);
            const CLexemeBytes bytes = keep(p, static_cast<size_t>(end));
            m_buffer.Advance(static_cast<int>(end));
            return make<CPdfByteStreamLexeme>(bytes);
        }
    }
    // Up to a white-space byte followed by "EI" and white space (or the end of the data); the cursor
    // stays on that white space so that the next lexeme is EI.
    m_scratch.clear();
    for (;;)
    {
        const int c = m_buffer.Current();
        if (c < 0)
            break;
        if (IsWhiteSpace(static_cast<unsigned char>(c)) && m_buffer.GetFutureByte(1) == 'E' &&
            m_buffer.GetFutureByte(2) == 'I' &&
            (!m_buffer.HasFutureByte(3) || !IsRegular(m_buffer.GetFutureByte(3))))
        {
            if (m_buffer.HasFutureByte(2))
                break;
        }
        m_scratch.push_back(static_cast<unsigned char>(c));
        m_buffer.Advance();
    }
    return make<CPdfByteStreamLexeme>(keepScratch());
}

} // namespace Pagewright
