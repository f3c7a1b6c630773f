/*
 * Keeps numbered objects and reference targets in two maps, so that references can be resolved
 * without a real document. A lookup goes from a target id to its target, from an attached target
 * to an object entry, and from there to the object's body. The maps hold plain pointers to targets
 * and bodies, so both must live as long as they are looked up.
 */
#pragma once

#include "PdfValueCreator.h"

#include <map>
#include <memory>

namespace ValuesTesting
{

// A document reduced to what references need: targets by id, and objects (a number, a generation and a
// body) by unique id. Objects are handed out as opaque CPdfObject pointers.
class CFakeDocument : public Pagewright::IPdfReferenceResolver
{
public:
    struct CObject
    {
        int number;
        int generation;
        Pagewright::CPdfValue* body;
    };

    Pagewright::CPdfValueCreator& Creator() { return m_creator; }

    // Registers an object and a target for it, attached to it.
    Pagewright::CPdfRefTarget& AddObject(long long objectId, int number, int generation,
                                         Pagewright::CPdfValue* body)
    {
        // An id already in use is overwritten, while the target added for it earlier stays and
        // leads to the new entry.
        m_objects[objectId] = CObject{number, generation, body};
        Pagewright::CPdfRefTarget& target = AddTarget(number, generation);
        target.AttachObject(objectId);
        return target;
    }
    Pagewright::CPdfRefTarget& AddTarget(int number, int generation)
    {
        Pagewright::CPdfRefTarget* target = m_creator.CreateRefTarget(number, generation);
        m_targets[target->GetUniqueId()] = target;
        return *target;
    }
    CObject& Object(long long objectId) { return m_objects.at(objectId); }
    void RemoveObject(long long objectId) { m_objects.erase(objectId); }

    Pagewright::CPdfRefTarget* GetRefTargetById(const long long& targetId) const override
    {
        const auto it = m_targets.find(targetId);
        return it != m_targets.end() ? it->second : nullptr;
    }
    Pagewright::CPdfRefTarget* GetRefTarget(int number, int generation) override
    {
        // Compares the numbers stored in the target, not those of the attached object. The map is
        // ordered by id, so of several equal targets the one with the lowest id wins.
        for (const auto& [id, target] : m_targets)
            if (target->GetStoredNumber() == number && target->GetStoredGeneration() == generation)
                return target;
        // A miss registers a target, so asking again for the same numbers gives the same one.
        return &AddTarget(number, generation);
    }
    bool GetObjectNumbering(const long long& objectId, int& number, int& generation) const override
    {
        const auto it = m_objects.find(objectId);
        if (it == m_objects.end())
            return false;
        number = it->second.number;
        generation = it->second.generation;
        return true;
    }
    Pagewright::CPdfObject* GetTargetObject(const Pagewright::CPdfRefTarget& target) const override
    {
        if (!target.IsAttached())
            return nullptr;
        const auto it = m_objects.find(target.GetAttachedObjectId());
        // Map nodes do not move, so the pointer holds until this entry is erased. An attached
        // target whose object was removed gives null.
        return it != m_objects.end()
                   ? reinterpret_cast<Pagewright::CPdfObject*>(const_cast<CObject*>(&it->second))
                   : nullptr;
    }
    Pagewright::CPdfValue* GetObjectBody(Pagewright::CPdfObject& object) const override
    {
        return reinterpret_cast<CObject&>(object).body;
    }

private:
    Pagewright::CPdfValueCreator m_creator;
    std::map<long long, CObject> m_objects;
    std::map<long long, Pagewright::CPdfRefTarget*> m_targets;
};

} // namespace ValuesTesting
