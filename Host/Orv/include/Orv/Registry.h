#pragma once

// The object library's registry of classes created by name. Used by every module that offers or creates
// objects by name.

#include "Orv/Api.h"
#include "Orv/Array.h"
#include "Orv/Object.h"
#include "Orv/String.h"

#include <typeinfo>

// The object registry: classes created by dotted name. One registry serves the whole process; types
// compare as type_info does (by name), not by type_info address, so copies of a type_info in several
// modules agree.
namespace Orv
{

// Answers a new reference to an object, or null.
using TCreateObjectFunction = CPtr<IObject> (*)();

// Registers the class of the given type under the name; a name registered again takes the new class.
ORV_API void RegisterCreateObjectFunction(TCreateObjectFunction create, const std::type_info& type,
                                          const CUnicodeString& name);
// Removes every name under which the type is registered.
ORV_API void UnregisterCreateObjectFunction(const std::type_info& type);

// A class registered by a constant record, which a module's static data holds: nothing runs for it
// when the module loads.
struct CClassRecord
{
    const wchar_t* Name;
    TCreateObjectFunction Create;
    const std::type_info* Type;
};

// Registers the classes of a table of record pointers, which stays valid until UnregisterClassTable. The
// registry reads the table at its next request, as if each record were registered then in the table's
// order (a registration made after this call still comes after the table's).
ORV_API void RegisterClassTable(const CClassRecord* const* begin, const CClassRecord* const* end);
// Removes each name of the table that still names the table's class.
ORV_API void UnregisterClassTable(const CClassRecord* const* begin, const CClassRecord* const* end);

// Runs the initialisers of modules registered since the last call (see Module.h), then creates the
// class; null for a name that is not registered or whose function answers null.
ORV_API CPtr<IObject> DoCreateObject(const CUnicodeString& name);
ORV_API bool IsRegisteredClassName(const CUnicodeString& name);
// The registered name of the object's dynamic type; empty for null or an unregistered class.
ORV_API CUnicodeString GetObjectClassName(const IObject* object);

namespace Testing
{

// Every registered name, sorted.
ORV_API CArray<CUnicodeString> GetRegisteredNames();

} // namespace Testing

} // namespace Orv
