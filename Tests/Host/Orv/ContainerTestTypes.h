#pragma once

#include "Orv/String.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace ContainerTesting
{

// An element that counts its live instances and notices when it is used outside its lifetime or was
// moved as raw bytes instead of being constructed (its address is recorded at construction).
class CTracked
{
public:
    static inline int s_live = 0;

    CTracked(int v = 0) : m_value(v), m_self(this) { ++s_live; }
    CTracked(const CTracked& other) : m_value(other.Value()), m_self(this) { ++s_live; }
    CTracked(CTracked&& other) noexcept : m_value(other.Value()), m_self(this)
    {
        other.m_value = -1;
        ++s_live;
    }
    CTracked& operator=(const CTracked& other)
    {
        Check();
        m_value = other.Value();
        return *this;
    }
    CTracked& operator=(CTracked&& other) noexcept
    {
        Check();
        const int v = other.Value();
        other.m_value = -1;
        m_value = v;
        return *this;
    }
    ~CTracked()
    {
        Check();
        m_self = nullptr;
        --s_live;
    }

    int Value() const
    {
        Check();
        return m_value;
    }
    bool operator==(const CTracked& other) const { return Value() == other.Value(); }

private:
    void Check() const { EXPECT_EQ(m_self, this) << "element used outside its lifetime or moved as bytes"; }

    int m_value;
    const CTracked* m_self;
};

// A record with a virtual destructor and no move (so containers must copy it), whose copies can be made
// to fail: the copy that brings s_copiesLeft to zero throws.
class CFragileRecord
{
public:
    static inline int s_live = 0;
    static inline int s_copiesLeft = -1;

    CFragileRecord(int v = 0) : m_value(v) { ++s_live; }
    CFragileRecord(const CFragileRecord& other) : m_value(other.m_value)
    {
        if (s_copiesLeft >= 0 && s_copiesLeft-- == 0)
            throw std::runtime_error("copy failed");
        ++s_live;
    }
    CFragileRecord& operator=(const CFragileRecord&) = default;
    virtual ~CFragileRecord() { --s_live; }

    int Value() const { return m_value; }

private:
    int m_value;
};

// Conversions between test integers and the element types of the typed tests.
template <class T>
T Make(int v)
{
    if constexpr (std::is_same_v<T, Orv::CString>)
        return Orv::CString(("item-" + std::to_string(v) + "-with-a-text-longer-than-inline").c_str());
    else
        return T(v);
}

inline int ValueOf(int v)
{
    return v;
}
inline int ValueOf(long long v)
{
    return int(v);
}
inline int ValueOf(const CTracked& v)
{
    return v.Value();
}
inline int ValueOf(const CTracked* v)
{
    return v->Value();
}
inline int ValueOf(const CFragileRecord& v)
{
    return v.Value();
}
inline int ValueOf(const Orv::CString& s)
{
    const std::string text(s.c_str(), size_t(s.GetLength()));
    return std::stoi(text.substr(5));
}

} // namespace ContainerTesting
