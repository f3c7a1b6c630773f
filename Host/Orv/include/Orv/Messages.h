#pragma once

// The object library's message identifiers and the message table. Used everywhere for reports.

#include "Orv/Api.h"
#include "Orv/String.h"

#include <functional>
#include <type_traits>

namespace Orv
{

class CException;

// A message identifier: a constant object constructed from its own name, which is the key of its text in
// the process-wide message table. Identifiers are equal when they are the same object or have the same
// name, so two modules defining the same identifier match.
class ORV_API CMessage
{
public:
    explicit constexpr CMessage(const char* name) noexcept : m_name(name != nullptr ? name : "") {}
    // An identifier of that name that reads as the text given, not as the table's: a report's own message
    // (the text must outlive it).
    constexpr CMessage(const char* name, const CUnicodeString& text) noexcept
        : m_name(name != nullptr ? name : ""), m_text(&text)
    {
    }

    const char* GetName() const noexcept { return m_name; }

    // The text from the message table (which starts with the message resources of the object library,
    // the engine modules and the PDF library), or the name without an entry. The parameters replace
    // %0, %1, %2 in one pass; a text ending with an empty one loses the separator before it, and the
    // non-empty ones the text does not place follow it after ": ", separated by ", ".
    CUnicodeString UnicodeStr() const;
    CUnicodeString UnicodeStr(const CUnicodeString& p0) const;
    CUnicodeString UnicodeStr(const CUnicodeString& p0, const CUnicodeString& p1) const;
    CUnicodeString UnicodeStr(const CUnicodeString& p0, const CUnicodeString& p1,
                              const CUnicodeString& p2) const;

    bool operator==(const CMessage& other) const noexcept;

private:
    CUnicodeString Text_(const CUnicodeString* params, int count) const;

    const char* m_name;
    const CUnicodeString* m_text = nullptr;
};

// An error identifier: the error of a check failure.
class ORV_API CError : public CMessage
{
public:
    using CMessage::CMessage;
};

// Sets (or, with an empty text, removes) the text of a message identifier for the whole process.
ORV_API void SetMessageText(const char* name, const CUnicodeString& text);

// Warnings: an exception reported, not raised. A receiver gets the exception, which it must not delete, and
// may answer whether the one who warned is to stop rather than work around the defect.
// A warning goes to the innermost route of its thread (CWarningRoute), else to the process-wide sink;
// with neither it is dropped: nothing is printed on its own. SetWarningSink returns the previous sink.
using TWarningSink = std::function<void(CException* e)>;
using TWarningAnswer = std::function<bool(CException* e)>;
ORV_API TWarningSink SetWarningSink(TWarningSink sink);
// True when the receiver asks the one who warned to stop: the damage is then to be raised, not worked
// around. A sink, and a warning dropped, answer false.
ORV_API bool Warning(CException* e);
// True while a warning is being reported on this thread; a warning raised meanwhile is dropped.
ORV_API bool IsInsideWarning();
// True once the innermost route of this thread has answered stop: the work under way is being given up,
// so what is caught meanwhile passes on rather than being worked around.
ORV_API bool IsWarningRouteStopped();

// While it lives, the warnings of its thread go to its receiver (the innermost route's): the library routes
// the warnings of each call to that call's callback, and a caller may route those of its own work, such
// as the objects a document loads when first asked for. An empty sink routes nothing. A receiver that
// returns bool answers each warning; once it has answered stop, every later warning of the route answers
// stop without reaching it.
class ORV_API CWarningRoute
{
public:
    explicit CWarningRoute(TWarningSink sink);
    template <class F>
    requires std::is_same_v < std::invoke_result_t<F&, CException*>,
    bool > explicit CWarningRoute(F answer) : CWarningRoute(TWarningAnswer(std::move(answer)), 0) {}
    ~CWarningRoute();
    CWarningRoute(const CWarningRoute&) = delete;
    CWarningRoute& operator=(const CWarningRoute&) = delete;

    // Whether the receiver has answered stop.
    bool IsStopped() const { return m_stopped; }

private:
    friend bool Warning(CException* e);
    friend bool IsWarningRouteStopped();

    CWarningRoute(TWarningAnswer answer, int);

    TWarningAnswer m_answer;
    CWarningRoute* m_outer = nullptr;
    bool m_active = false;
    bool m_stopped = false;
};

// Trace lines for diagnostics; the default sink writes them to stderr.
using TTraceSink = std::function<void(const CUnicodeString& text)>;
ORV_API TTraceSink SetTraceSink(TTraceSink sink);
ORV_API void Trace(const CUnicodeString& text);

} // namespace Orv
