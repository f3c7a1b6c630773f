/*
 * Turns message identifiers into texts and hands warnings and traces to whatever handler is
 * installed. One process-wide state, guarded by its lock, holds the texts and both sinks, while
 * the current warning route and the re-entry flag belong to each thread. A warning goes to the
 * thread's innermost active route, or to the shared sink when there is none. Sinks run after the
 * lock is released, since the mutex is not recursive and a sink may call back into these
 * functions.
 */
#include "Orv/Messages.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

#include "MessageResources.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Orv
{

namespace
{

// Process-wide state lives in never-destroyed objects, so that reports made while other modules unload
// still find it.
struct CMessageState
{
    std::mutex lock;
    std::unordered_map<std::string, CUnicodeString> texts;
    TWarningSink warningSink;
    TTraceSink traceSink;
};

CMessageState& State()
{
    static CMessageState* state = []
    {
        // The map and its strings outlive the caller, so they are built with the null manager
        // selected, not the one in force.
        CMemoryManagerSwitcher heap(nullptr);
        auto* created = new CMessageState;
        for (const CMessageResource& resource : GetMessageResources())
            created->texts[resource.Name] = CUnicodeString(resource.Text);
        return created;
    }();
    return *state;
}

// Set while a sink or answer runs on this thread; a warning raised there is dropped instead of
// recursing.
thread_local bool t_insideWarning = false;
thread_local CWarningRoute* t_route = nullptr;

void WriteLine(const char* prefix, const CUnicodeString& text)
{
    // 65001 is the UTF-8 code page.
    const CString bytes = UnicodeToMultiByte(text, 65001);
    std::fprintf(stderr, "%s%.*s\n", prefix, bytes.GetLength(), bytes.c_str());
}

} // namespace

CUnicodeString CMessage::UnicodeStr() const
{
    return Text_(nullptr, 0);
}

CUnicodeString CMessage::UnicodeStr(const CUnicodeString& p0) const
{
    return Text_(&p0, 1);
}

CUnicodeString CMessage::UnicodeStr(const CUnicodeString& p0, const CUnicodeString& p1) const
{
    const CUnicodeString params[] = {p0, p1};
    return Text_(params, 2);
}

CUnicodeString CMessage::UnicodeStr(const CUnicodeString& p0, const CUnicodeString& p1,
                                    const CUnicodeString& p2) const
{
    const CUnicodeString params[] = {p0, p1, p2};
    return Text_(params, 3);
}

// A text bound to the message wins over the table, and a name without an entry serves as its own
// text. So "ERR_X" without a text, given "a" and "b", yields "ERR_X: a, b". At most three
// parameters fit.
CUnicodeString CMessage::Text_(const CUnicodeString* params, int count) const
{
    CUnicodeString text;
    if (m_text != nullptr)
        text = *m_text;
    else
    {
        CMessageState& state = State();
        std::lock_guard guard(state.lock);
        const auto it = state.texts.find(m_name);
        text = it != state.texts.end() ? it->second : MultiByteToUnicode(m_name, int(std::strlen(m_name)), 0);
    }
    // Looked up before substitution, which removes the placeholders and may bring in parameter
    // text that itself contains "%1".
    bool placed[3] = {};
    for (int i = 0; i < count; ++i)
        placed[i] = text.Find(i == 0 ? L"%0" : (i == 1 ? L"%1" : L"%2")) >= 0;
    switch (count)
    {
    case 0:
        break;
    case 1:
        text = text.SubstParam(params[0]);
        break;
    case 2:
        text = text.SubstParam(params[0], params[1]);
        break;
    default:
        text = text.SubstParam(params[0], params[1], params[2]);
        break;
    }
    // A text that ends with an empty parameter loses the separator before it.
    while (!text.IsEmpty() && (text.Right(1) == L" " || text.Right(1) == L":" || text.Right(1) == L","))
        text = text.Left(text.GetLength() - 1);
    // Parameters the text does not place, such as all of them for an identifier without a text, follow it.
    bool first = true;
    for (int i = 0; i < count; ++i)
        if (!placed[i] && !params[i].IsEmpty())
        {
            text += first ? L": " : L", ";
            text += params[i];
            first = false;
        }
    return text;
}

bool CMessage::operator==(const CMessage& other) const noexcept
{
    // Equal names at different addresses still match; the pointer test only spares the comparison.
    return m_name == other.m_name || std::strcmp(m_name, other.m_name) == 0;
}

// An empty text removes the entry, so the message falls back to its bare name.
void SetMessageText(const char* name, const CUnicodeString& text)
{
    if (name == nullptr)
        ORV_INTERNAL_ERROR();
    CMemoryManagerSwitcher heap(nullptr);
    CMessageState& state = State();
    std::lock_guard guard(state.lock);
    if (text.IsEmpty())
        state.texts.erase(name);
    else
        state.texts[name] = CUnicodeString(text.GetView());
}

TWarningSink SetWarningSink(TWarningSink sink)
{
    CMessageState& state = State();
    std::lock_guard guard(state.lock);
    std::swap(state.warningSink, sink);
    return sink;
}

// True means that the route in force wants the work stopped; the shared sink cannot ask for that,
// so its path returns false.
bool Warning(CException* e)
{
    if (e == nullptr || t_insideWarning)
        return false;
    CWarningRoute* route = t_route;
    TWarningSink sink;
    if (route != nullptr)
    {
        // Once stopped, a route answers true without being asked again.
        if (route->m_stopped)
            return true;
    }
    else
    {
        CMessageState& state = State();
        std::lock_guard guard(state.lock);
        sink = state.warningSink;
        if (!sink)
            return false;
    }
    // The destructor clears the flag even when the sink or answer throws.
    struct CInside
    {
        CInside() { t_insideWarning = true; }
        ~CInside() { t_insideWarning = false; }
    } inside;
    if (route == nullptr)
    {
        sink(e);
        return false;
    }
    route->m_stopped = route->m_answer(e);
    return route->m_stopped;
}

// Wraps a sink as an answer that never stops; an empty sink gives an empty answer, hence an
// inactive route.
CWarningRoute::CWarningRoute(TWarningSink sink)
    : CWarningRoute(sink ? TWarningAnswer(
                               [sink = std::move(sink)](CException* e)
                               {
                                   sink(e);
                                   return false;
                               })
                         : TWarningAnswer(),
                    0)
{
}

// An inactive route leaves the outer one in force. Routes must end in reverse order on the thread
// that made them, since the destructor restores m_outer.
CWarningRoute::CWarningRoute(TWarningAnswer answer, int)
    : m_answer(std::move(answer)), m_outer(t_route), m_active(bool(m_answer))
{
    if (m_active)
        t_route = this;
}

CWarningRoute::~CWarningRoute()
{
    if (m_active)
        t_route = m_outer;
}

bool IsWarningRouteStopped()
{
    return t_route != nullptr && t_route->m_stopped;
}

bool IsInsideWarning()
{
    return t_insideWarning;
}

TTraceSink SetTraceSink(TTraceSink sink)
{
    CMessageState& state = State();
    std::lock_guard guard(state.lock);
    std::swap(state.traceSink, sink);
    return sink;
}

void Trace(const CUnicodeString& text)
{
    TTraceSink sink;
    {
        CMessageState& state = State();
        std::lock_guard guard(state.lock);
        sink = state.traceSink;
    }
    if (sink)
        sink(text);
    else
        WriteLine("", text);
}

} // namespace Orv
