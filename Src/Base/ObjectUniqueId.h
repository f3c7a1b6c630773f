#pragma once

// Process-wide identities of values, objects and reference targets. Used by the values and the objects
// manager.

namespace Orv
{
class CArchive;
}

namespace Pagewright
{

// A process-wide identity: every new holder takes the next id (the first of a process is 0); a copy keeps
// the id of its source. Ids are never written into PDF files, only into this process's temporary archives.
class CObjectUniqueId
{
public:
    CObjectUniqueId();
    // An id taken from a reserved block.
    explicit CObjectUniqueId(long long id) : m_uniqueId(id) {}
    CObjectUniqueId(const CObjectUniqueId& other) = default;
    CObjectUniqueId& operator=(const CObjectUniqueId& other) = default;

    long long GetUniqueId() const { return m_uniqueId; }
    // Replaces the id; the process counter is not touched.
    void SetUniqueId(const long long& id) { m_uniqueId = id; }
    // Takes count ids at once, for holders made later; the first of them.
    static long long ReserveIds(long long count);

    // A small value 0 (the version), then the id; loading replaces the id.
    void Serialize(Orv::CArchive& archive);

protected:
    ~CObjectUniqueId() = default;

private:
    long long m_uniqueId;
};

} // namespace Pagewright
