#include "Orv/Exceptions.h"

#include "Orv/Format.h"
#include "Orv/Module.h"

#include "FileErrors.h"

#include <atomic>
#include <cstring>
#include <iterator>
#include <string_view>

namespace Orv
{

constinit const CError ERR_BAD_ARCHIVE("ERR_BAD_ARCHIVE");
constinit const CError ERR_BAD_ARCHIVE_VERSION("ERR_BAD_ARCHIVE_VERSION");
constinit const CError ERR_LAST_ERROR("ERR_LAST_ERROR");
constinit const CError ERR_COM_ERROR("ERR_COM_ERROR");
constinit const CError ERR_BAD_TEXT_FILE("ERR_BAD_TEXT_FILE");

namespace
{

constexpr CMessage MSG_INTERNAL_ERROR("MSG_INTERNAL_ERROR");
constexpr CMessage MSG_OUT_OF_MEMORY("MSG_OUT_OF_MEMORY");
constexpr CMessage MSG_FILE_EXCEPTION("MSG_FILE_EXCEPTION");
constexpr CMessage MSG_FILE_END_OF_FILE("MSG_FILE_END_OF_FILE");
constexpr CMessage MSG_ARCHIVE_EXCEPTION("MSG_ARCHIVE_EXCEPTION");
// What went wrong with an archive, by CArchiveException::TCause.
constexpr CMessage MSG_ARCHIVE_GENERIC("MSG_ARCHIVE_GENERIC");
constexpr CMessage MSG_ARCHIVE_READ_ONLY("MSG_ARCHIVE_READ_ONLY");
constexpr CMessage MSG_ARCHIVE_END_OF_FILE("MSG_ARCHIVE_END_OF_FILE");
constexpr CMessage MSG_ARCHIVE_WRITE_ONLY("MSG_ARCHIVE_WRITE_ONLY");
constexpr CMessage MSG_ARCHIVE_BAD_INDEX("MSG_ARCHIVE_BAD_INDEX");
constexpr CMessage MSG_ARCHIVE_BAD_CLASS("MSG_ARCHIVE_BAD_CLASS");
constexpr CMessage MSG_ARCHIVE_BAD_SCHEMA("MSG_ARCHIVE_BAD_SCHEMA");
constexpr const CMessage* archiveCauses[] = {
    &MSG_ARCHIVE_GENERIC,    &MSG_ARCHIVE_GENERIC,   &MSG_ARCHIVE_READ_ONLY, &MSG_ARCHIVE_END_OF_FILE,
    &MSG_ARCHIVE_WRITE_ONLY, &MSG_ARCHIVE_BAD_INDEX, &MSG_ARCHIVE_BAD_CLASS, &MSG_ARCHIVE_BAD_SCHEMA};

std::atomic<TExceptionHook> g_exceptionHook{nullptr};

// Strings of an exception are copied onto the runtime heap, like the exception itself.
template <class S>
S HeapCopy(const S& s)
{
    CMemoryManagerSwitcher heap(nullptr);
    return S(s.GetView());
}

// A unit as the path in the source tree: without the folder the tree had on the machine that built it,
// and without the build folder's way up to it (compilers and ccache give either).
CUnicodeString sourcePath(const CString& unit)
{
    std::string_view path(unit.c_str(), size_t(unit.GetLength()));
    constexpr std::string_view root = ORV_SOURCE_DIR;
    if (path.substr(0, root.size()) == root)
        path.remove_prefix(root.size());
    while (path.substr(0, 3) == "../")
        path.remove_prefix(3);
    return CString(path.data(), int(path.size())).CreateUnicodeString(0);
}

} // namespace

CException::~CException() = default;

void CException::Delete()
{
    delete this;
}

CCheckException::CCheckException(const CError& error, const CUnicodeString& p0, const CUnicodeString& p1,
                                 const CUnicodeString& p2)
    : m_error(error), m_params{HeapCopy(p0), HeapCopy(p1), HeapCopy(p2)}
{
}

CCheckException::~CCheckException() = default;

CUnicodeString CCheckException::GetMessageText() const
{
    return m_error.UnicodeStr(m_params[0], m_params[1], m_params[2]);
}

CInternalErrorException::CInternalErrorException(const char* unit, int line)
    : m_unit(HeapCopy(CString(unit))), m_line(line)
{
}

CInternalErrorException::~CInternalErrorException() = default;

CUnicodeString CInternalErrorException::GetMessageText() const
{
    return MSG_INTERNAL_ERROR.UnicodeStr(sourcePath(m_unit), UnicodeStr(m_line));
}

CMemoryException::~CMemoryException() = default;

void CMemoryException::Delete()
{
}

CUnicodeString CMemoryException::GetMessageText() const
{
    return MSG_OUT_OF_MEMORY.UnicodeStr();
}

CMemoryException* CMemoryException::GetInstance() noexcept
{
    static CMemoryException instance;
    return &instance;
}

CFileException::CFileException(int kind, const CUnicodeString& fileName, int osError)
    : m_kind(kind), m_osError(osError), m_fileName(HeapCopy(fileName))
{
}

CFileException::~CFileException() = default;

CUnicodeString CFileException::GetMessageText() const
{
    const CUnicodeString reason = m_kind == endOfFile && m_osError == 0 ? MSG_FILE_END_OF_FILE.UnicodeStr()
                                                                        : FileErrorReason(m_kind, m_osError);
    return MSG_FILE_EXCEPTION.UnicodeStr(m_fileName, reason);
}

CArchiveException::CArchiveException(int kind, const CUnicodeString& archiveName)
    : m_kind(kind), m_archiveName(HeapCopy(archiveName))
{
}

CArchiveException::~CArchiveException() = default;

CUnicodeString CArchiveException::GetMessageText() const
{
    const bool known = m_kind >= 0 && m_kind < int(std::size(archiveCauses));
    return MSG_ARCHIVE_EXCEPTION.UnicodeStr(
        m_archiveName, (known ? *archiveCauses[m_kind] : MSG_ARCHIVE_GENERIC).UnicodeStr());
}

CLastErrorException::CLastErrorException(unsigned code)
    : CCheckException(ERR_LAST_ERROR, UnicodeStr(code), FileErrorReason(CFileException::none, int(code)), {}),
      m_code(code)
{
}

CLastErrorException::~CLastErrorException() = default;

CComException::CComException(int result)
    : CCheckException(ERR_COM_ERROR, Format(L"0x%08X", unsigned(result)), {}, {}), m_result(result)
{
}

CComException::~CComException() = default;

CUserException::~CUserException() = default;

CUnicodeString CUserException::GetMessageText() const
{
    return CUnicodeString();
}

void ThrowMemoryException()
{
    throw CMemoryException::GetInstance();
}

void GenerateInternalError(const char* unit, int line)
{
    // During the static part a failed initialiser may have no caller to tell; the module entry asks.
    if (IsInsideStaticPart())
        NoteStaticPartError();
    throw new CInternalErrorException(unit, line);
}

void GenerateCheck(const CError& e, const CUnicodeString& p0, const CUnicodeString& p1,
                   const CUnicodeString& p2)
{
    throw new CCheckException(e, p0, p1, p2);
}

void GenerateCheckInts(const CError& e, int a, int b, int c)
{
    GenerateCheck(e, UnicodeStr(a), UnicodeStr(b), UnicodeStr(c));
}

void ThrowFileException(int kind, const CUnicodeString& fileName, int osError)
{
    throw new CFileException(kind, fileName, osError);
}

void ThrowArchiveException(int kind, const CUnicodeString& archiveName)
{
    throw new CArchiveException(kind, archiveName);
}

TExceptionHook SetExceptionHook(TExceptionHook hook)
{
    return g_exceptionHook.exchange(hook);
}

void CallExceptionHook(CException* e)
{
    if (const TExceptionHook hook = g_exceptionHook.load())
        hook(e);
}

void GenerateCheckLastError(unsigned code)
{
    if (code == 8)
        ThrowMemoryException();
    throw new CLastErrorException(code);
}

void ThrowCOMException(int result)
{
    throw new CComException(result);
}

void ThrowUserException()
{
    throw new CUserException;
}

} // namespace Orv
