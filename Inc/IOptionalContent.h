#pragma once

// Public interface of optional content: groups, configuration dictionaries and the catalog's /OCProperties.
// Reached through the catalog and through the XObjects that name a group.

#include "IPdfTypifiedItem.h"

#include "Orv/String.h"

namespace Pagewright
{

// The base state of an optional-content configuration: ON 0, OFF 1; -1 for absent or unknown.
enum TPdfDict_OptionalContentConfigurationDictionaries : int;
inline constexpr TPdfDict_OptionalContentConfigurationDictionaries BaseStateUnknown =
    TPdfDict_OptionalContentConfigurationDictionaries(-1);
inline constexpr TPdfDict_OptionalContentConfigurationDictionaries BaseStateON =
    TPdfDict_OptionalContentConfigurationDictionaries(0);
inline constexpr TPdfDict_OptionalContentConfigurationDictionaries BaseStateOFF =
    TPdfDict_OptionalContentConfigurationDictionaries(1);

// An optional-content group (/Type /OCG), always an indirect object.
class ORV_INTERFACE IOptionalContentGroup : public IPdfTypifiedObject
{
public:
    virtual Orv::CUnicodeString GetName() const = 0;
    virtual void SetName(const Orv::CUnicodeString& name) = 0;
    ~IOptionalContentGroup() override = default;
};

// An optional-content configuration dictionary (/D of /OCProperties, or an item of /Configs).
class ORV_INTERFACE IOptionalContentConfigurationDictionaries : public IPdfTypifiedItem
{
public:
    virtual Orv::CUnicodeString GetName() const = 0;
    virtual void SetName(const Orv::CUnicodeString& name) = 0;
    virtual void RemoveName() = 0;
    virtual Orv::CUnicodeString GetCreator() const = 0;
    virtual void SetCreator(const Orv::CUnicodeString& creator) = 0;
    virtual void RemoveCreator() = 0;
    virtual TPdfDict_OptionalContentConfigurationDictionaries GetBaseState() const = 0;
    // -1 is an internal error.
    virtual void SetBaseState(TPdfDict_OptionalContentConfigurationDictionaries state) = 0;
    virtual void RemoveBaseState() = 0;
    virtual int GetOrderCount() const = 0;
    // Null for an entry that is no group (a nested array, a label).
    virtual IOptionalContentGroup* GetOrder(int index) = 0;
    virtual IOptionalContentGroup* GetOrder(int index) const = 0;
    virtual void RemoveOrderAt(int index) = 0;
    // A new group, listed in /Order and, since every group shown must be one, in /OCGs of the
    // properties when the configuration is theirs.
    virtual IOptionalContentGroup* AddOrder() = 0;
    virtual void RemoveOrder() = 0;
    // Lists an existing group of the library's own; anything else is an internal error.
    virtual IOptionalContentGroup* AddOrder(IOptionalContentGroup* group) = 0;
    ~IOptionalContentConfigurationDictionaries() override = default;
};

// The catalog's /OCProperties.
class ORV_INTERFACE IOptionalContentProperties : public IPdfTypifiedItem
{
public:
    virtual int GetOCGsCount() const = 0;
    virtual IOptionalContentGroup* GetOCGs(int index) = 0;
    virtual IOptionalContentGroup* GetOCGs(int index) const = 0;
    virtual void RemoveOCGsAt(int index) = 0;
    // A new group (/Type /OCG) in a new object, appended to /OCGs.
    virtual IOptionalContentGroup* AddOCGs() = 0;
    virtual void RemoveOCGs() = 0;
    virtual IOptionalContentConfigurationDictionaries* GetD() = 0;
    virtual IOptionalContentConfigurationDictionaries* GetD() const = 0;
    virtual IOptionalContentConfigurationDictionaries* GetOrCreateD() = 0;
    virtual void RemoveD() = 0;
    ~IOptionalContentProperties() override = default;
};

} // namespace Pagewright
