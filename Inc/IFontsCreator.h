#pragma once

// Public interface of the fonts creator, which writes the fonts that the fonts manager opens into a document.
// Clients that lay out text (the client's text command) set it up and flush it.

#include "IFontDescriptor.h"
#include "IPhysicalFontDescriptor.h"

#include "Orv/Object.h"
#include "Orv/String.h"

namespace Pagewright
{

// "Pagewright.IFontsCreator": writes the fonts the fonts manager opens into a document. These are the
// operations the fonts manager calls.
class ORV_INTERFACE IFontsCreator : public virtual Orv::IObject
{
public:
    // A physical font whose program is to be embedded, whole or as a subset of the glyphs used.
    virtual void AddPhysicalFont(IPhysicalFontDescriptor* font, bool subset) = 0;
    // A resource key for a new font that no font resource dictionary of the document uses yet.
    virtual Orv::CString GenerateFreeFontName() = 0;
    // A PDF font to be written at the next flush.
    virtual void AddFont(IFontDescriptor* font) = 0;
    ~IFontsCreator() override = default;
};

class IFontsDict;
class IPdfDocument;

// What the client that writes a document adds: the document, the archival settings, the resource
// dictionaries that name each font, and the flush that writes the fonts.
class ORV_INTERFACE IPdfFontsCreator : public IFontsCreator
{
public:
    virtual IPdfDocument* GetDocument() const = 0;
    virtual void SetDocument(IPdfDocument* document) = 0;
    // When set, a font whose program cannot be embedded is refused (its text would not show the same).
    virtual bool GetIsVisibleTextPDFA() const = 0;
    virtual void SetIsVisibleTextPDFA(bool visible) = 0;
    // 2 or more: composite fonts get no /CIDSet.
    virtual int GetPdfAConformanceLevel() const = 0;
    virtual void SetPdfAConformanceLevel(int level) = 0;
    // Writes every font added whose key is registered, with the glyphs used so far.
    virtual void FlushToDocument() = 0;
    // The font whose internal name is the key is to be entered under it in the font dictionary.
    virtual void RegisterFontInResources(const Orv::CString& key, IFontsDict* fonts) = 0;
    ~IPdfFontsCreator() override = default;
};

} // namespace Pagewright
