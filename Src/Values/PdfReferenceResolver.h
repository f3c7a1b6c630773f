#pragma once

// What values need of their document to follow references. The document implements it; the values and the
// typed wrappers call it.

namespace Pagewright
{

class CPdfObject;
class CPdfRefTarget;
class CPdfValue;

// What values need of the document that holds them to follow references: its reference targets and the
// indirect objects behind them. The document implements it; references and resolving casts take it
// wherever they need the document.
class IPdfReferenceResolver
{
public:
    // The target with this unique id; null when the document knows none.
    virtual CPdfRefTarget* GetRefTargetById(const long long& targetId) const = 0;
    // The target of this number and generation, created when the document knows none yet.
    virtual CPdfRefTarget* GetRefTarget(int number, int generation) = 0;
    // The unique id of that target. The document may hand out the id of a target it makes only when
    // GetRefTargetById first asks for it.
    virtual long long GetRefTargetId(int number, int generation);
    // Number and generation of the object registered under this unique id; false when there is none.
    virtual bool GetObjectNumbering(const long long& objectId, int& number, int& generation) const = 0;
    // The object a target leads to: the attached object, else the object of the target's number and
    // generation (loaded on demand); null when there is none.
    virtual CPdfObject* GetTargetObject(const CPdfRefTarget& target) const = 0;
    // The numbering (as the target's GetNumber and GetGeneration give it) of the target with this unique
    // id, without making a target that the document makes only on demand; false when the document knows
    // none.
    virtual bool GetTargetNumbering(long long targetId, int& number, int& generation) const;
    // The object that target leads to (as GetTargetObject gives it), found together with its numbering
    // (-1 and 0 without a target); null when there is none.
    virtual CPdfObject* GetObjectByTargetId(long long targetId, int& number, int& generation) const;
    // The object's body, parsed on first access; null when it has none.
    virtual CPdfValue* GetObjectBody(CPdfObject& object) const = 0;

protected:
    ~IPdfReferenceResolver() = default;
};

} // namespace Pagewright
