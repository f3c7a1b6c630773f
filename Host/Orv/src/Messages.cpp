#include "Orv/Messages.h"

#include "Orv/CodePage.h"
#include "Orv/Exceptions.h"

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
    static CMessageState* state = new CMessageState;
    return *state;
}

thread_local bool t_insideWarning = false;

void WriteLine(const char* prefix, const CUnicodeString& text)
{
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

CUnicodeString CMessage::Text_(const CUnicodeString* params, int count) const
{
    CUnicodeString text;
    bool found = false;
    {
        CMessageState& state = State();
        std::lock_guard guard(state.lock);
        const auto it = state.texts.find(m_name);
        if (it != state.texts.end())
        {
            text = it->second;
            found = true;
        }
    }
    if (!found)
    {
        text = MultiByteToUnicode(m_name, int(std::strlen(m_name)), 0);
        // Parameters after the last non-empty one are taken as not given.
        int shown = count;
        while (shown > 0 && params[shown - 1].IsEmpty())
            --shown;
        for (int i = 0; i < shown; ++i)
        {
            text += i == 0 ? L": %" : L", %";
            text += wchar_t(L'0' + i);
        }
    }
    switch (count)
    {
    case 0:
        return text;
    case 1:
        return text.SubstParam(params[0]);
    case 2:
        return text.SubstParam(params[0], params[1]);
    default:
        return text.SubstParam(params[0], params[1], params[2]);
    }
}

bool CMessage::operator==(const CMessage& other) const noexcept
{
    return m_name == other.m_name || std::strcmp(m_name, other.m_name) == 0;
}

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

void Warning(CException* e)
{
    if (e == nullptr)
        return;
    TWarningSink sink;
    if (!t_insideWarning)
    {
        CMessageState& state = State();
        std::lock_guard guard(state.lock);
        sink = state.warningSink;
    }
    if (!sink)
    {
        WriteLine("Warning: ", e->GetMessageText());
        return;
    }
    t_insideWarning = true;
    try
    {
        sink(e);
    }
    catch (...)
    {
        t_insideWarning = false;
        throw;
    }
    t_insideWarning = false;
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
