#pragma once

// Public interface of the /Font dictionary of resources. Reached through IResourcesDict; used by readers of a
// page's fonts and by the fonts creator, which registers the fonts it writes.

#include "IFontObject.h"

namespace Pagewright
{

class IPdfObject;

// The /Font dictionary of resources: fonts by resource name, walked by position (-1 meaning none).
class ORV_INTERFACE IFontsDict : public IPdfTypifiedItem
{
public:
    // The font wrapper by its /Subtype; null when missing or of no known subtype.
    virtual IFontObject* GetFont(const Orv::CString& name) = 0;
    // The font of that kind under the name, a new indirect one replacing another kind.
    virtual IFontObject* GetOrCreateFont(const Orv::CString& name, TFontObjectType type) = 0;
    // Refers to the font under the name: its own object, or a new object holding a direct font.
    virtual void AddFont(const Orv::CString& name, IFontObject* font) = 0;
    virtual int GetFontsCount() const = 0;
    virtual int GetFirstPosition() const = 0;
    virtual int GetNextPosition(int position) const = 0;
    virtual Orv::CString GetFontKey(int position) const = 0;
    virtual IFontObject* GetFont(int position) = 0;
    // The object the entry refers to; null for a direct font.
    virtual IPdfObject* GetFontObject(const Orv::CString& name) = 0;
    // Removes the entry when it is a font.
    virtual void DeleteFont(const Orv::CString& name) = 0;
    ~IFontsDict() override = default;
};

} // namespace Pagewright
