#pragma once

// Public interface of the /ColorSpace and /Properties dictionaries of resources. Reached through
// IResourcesDict.

#include "IICCProfileObject.h"
#include "IPdfTypifiedItem.h"
#include "PdfColorSpaceType.h"

#include "Orv/String.h"

namespace Pagewright
{

class IColorSpace;
class IICCProfileObject;

// The /ColorSpace dictionary of resources, by name and by position (-1 meaning none).
class ORV_INTERFACE IColorSpacesDict : public IPdfTypifiedItem
{
public:
    // The family of the entry (a name, or an array's first item); -1 when missing or unknown.
    virtual TColorSpaceType GetColorSpaceType(const Orv::CString& name) const = 0;
    // Stores the family name directly under the name.
    virtual void SetColorSpaceType(const Orv::CString& name, TColorSpaceType type) = 0;
    // A new view of the entry (not cached); null when it is missing or malformed.
    virtual Orv::CPtr<IColorSpace> GetColorSpace(const Orv::CString& name) = 0;
    // The profile of an entry [/ICCBased ref]; null for any other entry.
    virtual IICCProfileObject* GetICCProfile(const Orv::CString& name) = 0;
    virtual IICCProfileObject* GetICCProfile(int position) = 0;
    // That profile, or a new entry [/ICCBased ref] with a new profile object of colours components.
    virtual IICCProfileObject* GetOrCreateICCProfile(const Orv::CString& name, TICCColours colours) = 0;
    // Replaces the entry with [/ICCBased ref-to-profile]; null is an internal error.
    virtual void SetICCProfile(const Orv::CString& name, IICCProfileObject* profile) = 0;
    virtual int GetColorSpacesCount() const = 0;
    virtual int GetFirstPosition() const = 0;
    virtual int GetNextPosition(int position) const = 0;
    virtual Orv::CString GetColorSpaceKey(int position) const = 0;
    virtual TColorSpaceType GetColorSpaceType(int position) const = 0;
    ~IColorSpacesDict() override = default;
};

// The /Properties dictionary of resources: the names of marked-content property lists.
class ORV_INTERFACE IPropertiesDict : public IPdfTypifiedItem
{
public:
    virtual int GetFirstPosition() const = 0;
    virtual int GetNextPosition(int position) const = 0;
    virtual Orv::CString GetPropertyKey(int position) const = 0;
    ~IPropertiesDict() override = default;
};

} // namespace Pagewright
