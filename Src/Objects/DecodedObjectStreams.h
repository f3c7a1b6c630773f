#pragma once

// The object streams that keep their decoded data within a budget. Used by the objects manager as objects
// load from object streams.

#include <list>
#include <unordered_map>

namespace Pagewright
{

class CPdfCompressedObjectsCollection;

// The object streams that keep their decoded data, within a budget of bytes: a walk that hops from
// stream to stream decodes each about once, where keeping only the stream in use decoded one again at
// every hop. The streams read least recently let their data go first.
class CDecodedObjectStreams
{
public:
    explicit CDecodedObjectStreams(long long budget) : m_budget(budget) {}
    CDecodedObjectStreams(const CDecodedObjectStreams&) = delete;
    CDecodedObjectStreams& operator=(const CDecodedObjectStreams&) = delete;

    // The stream is about to be read: it becomes the one read most recently, and the others let their
    // data go while more than the budget is held. The streams live as long as this.
    void Use(CPdfCompressedObjectsCollection& stream);

private:
    struct CPlace
    {
        std::list<CPdfCompressedObjectsCollection*>::iterator Order;
        long long Counted = 0; // the bytes it held when it was last read
    };

    // Counts what the stream read last holds now: only a stream being read gains or drops data.
    void recount();

    long long m_budget;
    long long m_held = 0;                                // the sum of the counted bytes
    std::list<CPdfCompressedObjectsCollection*> m_order; // the stream read least recently first
    std::unordered_map<const CPdfCompressedObjectsCollection*, CPlace> m_places;
    CPdfCompressedObjectsCollection* m_last = nullptr;
};

} // namespace Pagewright
