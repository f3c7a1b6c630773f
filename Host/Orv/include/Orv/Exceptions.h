#pragma once

// The object library's exceptions, thrown by pointer. Used everywhere.

#include "Orv/Api.h"
#include "Orv/Memory.h"
#include "Orv/Messages.h"
#include "Orv/String.h"

namespace Orv
{

// Exceptions are thrown by pointer (throw new X(...)) and the catcher frees them with Delete(). They live
// on the runtime heap whatever memory manager is current, so an arena released during unwinding cannot
// take them along.
class ORV_API CException : public CAllocatedOn<RuntimeHeap>
{
public:
    virtual ~CException();
    virtual void Delete();
    virtual CUnicodeString GetMessageText() const = 0;

    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;

protected:
    CException() = default;
};

// A check failure: an error identifier and up to three parameters for its text.
class ORV_API CCheckException : public CException
{
public:
    CCheckException(const CError& error, const CUnicodeString& p0, const CUnicodeString& p1,
                    const CUnicodeString& p2);
    ~CCheckException() override;

    const CError& GetError() const noexcept { return m_error; }
    const CUnicodeString& GetParam(int i) const { return m_params[i < 0 ? 0 : (i > 2 ? 2 : i)]; }
    CUnicodeString GetMessageText() const override;

private:
    CError m_error;
    CUnicodeString m_params[3];
};

// A fault of the program itself, with the source unit and line that found it.
class ORV_API CInternalErrorException : public CException
{
public:
    CInternalErrorException(const char* unit, int line);
    ~CInternalErrorException() override;

    const CString& GetUnit() const noexcept { return m_unit; }
    int GetLine() const noexcept { return m_line; }
    CUnicodeString GetMessageText() const override;

private:
    CString m_unit;
    int m_line;
};

// Exhausted memory. There is a single static instance, so raising it needs no allocation; Delete does
// nothing.
class ORV_API CMemoryException : public CException
{
public:
    ~CMemoryException() override;
    void Delete() override;
    CUnicodeString GetMessageText() const override;

    static CMemoryException* GetInstance() noexcept;

private:
    CMemoryException() = default;
};

// A file operation failed: its kind (cause), the system error in Windows numbering and the file's name.
class ORV_API CFileException : public CException
{
public:
    enum TCause
    {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
        alreadyExists = 15,
    };

    CFileException(int kind, const CUnicodeString& fileName, int osError = 0);
    ~CFileException() override;

    int GetKind() const noexcept { return m_kind; }
    int GetOsError() const noexcept { return m_osError; }
    const CUnicodeString& GetFileName() const noexcept { return m_fileName; }
    CUnicodeString GetMessageText() const override;

private:
    int m_kind;
    int m_osError;
    CUnicodeString m_fileName;
};

// An archive could not be read or written: its kind and the archive's name.
class ORV_API CArchiveException : public CException
{
public:
    enum TCause
    {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    CArchiveException(int kind, const CUnicodeString& archiveName);
    ~CArchiveException() override;

    int GetKind() const noexcept { return m_kind; }
    const CUnicodeString& GetArchiveName() const noexcept { return m_archiveName; }
    CUnicodeString GetMessageText() const override;

private:
    int m_kind;
    CUnicodeString m_archiveName;
};

// Errors of the object library itself; archive failures take the archive's name as %0.
ORV_API extern const CError ERR_BAD_ARCHIVE;
ORV_API extern const CError ERR_BAD_ARCHIVE_VERSION;
// A failed system call (%0: its error code in decimal) and a failed COM call (%0: the result, "0x%08X").
ORV_API extern const CError ERR_LAST_ERROR;
ORV_API extern const CError ERR_COM_ERROR;
// Text data that does not decode in its encoding.
ORV_API extern const CError ERR_BAD_TEXT_FILE;

// A system call failed with a Windows error code; a check failure of ERR_LAST_ERROR.
class ORV_API CLastErrorException : public CCheckException
{
public:
    explicit CLastErrorException(unsigned code);
    ~CLastErrorException() override;

    unsigned GetCode() const noexcept { return m_code; }

private:
    unsigned m_code;
};

// A COM call failed with an HRESULT; a check failure of ERR_COM_ERROR.
class ORV_API CComException : public CCheckException
{
public:
    explicit CComException(int result);
    ~CComException() override;

    int GetResult() const noexcept { return m_result; }

private:
    int m_result;
};

// The user cancelled; it carries no text.
class ORV_API CUserException : public CException
{
public:
    CUserException() = default;
    ~CUserException() override;
    CUnicodeString GetMessageText() const override;
};

// Raisers: none of them returns.
[[noreturn]] ORV_API void GenerateInternalError(const char* unit, int line);
[[noreturn]] ORV_API void GenerateCheck(const CError& e, const CUnicodeString& p0 = {},
                                        const CUnicodeString& p1 = {}, const CUnicodeString& p2 = {});
[[noreturn]] ORV_API void ThrowFileException(int kind, const CUnicodeString& fileName, int osError = 0);
[[noreturn]] ORV_API void ThrowArchiveException(int kind, const CUnicodeString& archiveName);
// Code 8 (not enough memory) raises the memory exception, any other code a CLastErrorException.
[[noreturn]] ORV_API void GenerateCheckLastError(unsigned code);
[[noreturn]] ORV_API void ThrowCOMException(int result);
[[noreturn]] ORV_API void ThrowUserException();
// ThrowMemoryException is declared in Orv/Memory.h.

// Raises the check error with a, b and c in decimal as %0, %1 and %2 when cond is false.
[[noreturn]] ORV_API void GenerateCheckInts(const CError& e, int a, int b, int c);
inline void check(bool cond, const CError& e, int a = 0, int b = 0, int c = 0)
{
    if (!cond)
        GenerateCheckInts(e, a, b, c);
}

// The exception hook sees exceptions on their way out of the library; it must leave them unchanged.
// The default does nothing. SetExceptionHook returns the previous hook.
using TExceptionHook = void (*)(CException* e);
ORV_API TExceptionHook SetExceptionHook(TExceptionHook hook);
ORV_API void CallExceptionHook(CException* e);

} // namespace Orv

#define ORV_INTERNAL_ERROR() ::Orv::GenerateInternalError(__FILE__, __LINE__)
