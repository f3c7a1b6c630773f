#pragma once

// The implementation of the fonts creator, which writes the fonts the fonts manager opens into a document.
// Registered for clients to create.

#include "CidWidths.h"
#include "IFontDescriptorDict.h"
#include "IFontsCreator.h"
#include "IFontsDict.h"
#include "IPdfDocument.h"

#include "Orv/Array.h"
#include "Orv/HashTable.h"
#include "Orv/Map.h"
#include "Orv/PagedBitSet.h"

namespace Pagewright
{

class IDescendantFontObject;
class IEncodingDict;
class ISimpleFontObject;
class IStreamObject;
class IUnicodeCMapObject;

// "Pagewright.IFontsCreator": collects the PDF fonts the fonts manager opens and the physical fonts to
// embed, and at every flush writes each font whose key is registered into its font dictionaries.
class CFontsCreatorImpl final : public IPdfFontsCreator
{
public:
    void AddPhysicalFont(IPhysicalFontDescriptor* font, bool subset) override;
    Orv::CString GenerateFreeFontName() override;
    void AddFont(IFontDescriptor* font) override;

    IPdfDocument* GetDocument() const override { return m_document; }
    void SetDocument(IPdfDocument* document) override;
    bool GetIsVisibleTextPDFA() const override { return m_visibleTextPdfA; }
    void SetIsVisibleTextPDFA(bool visible) override { m_visibleTextPdfA = visible; }
    int GetPdfAConformanceLevel() const override { return m_conformanceLevel; }
    void SetPdfAConformanceLevel(int level) override { m_conformanceLevel = level; }
    void FlushToDocument() override;
    void RegisterFontInResources(const Orv::CString& key, IFontsDict* fonts) override;

    // The six capital letters that tag a subset of these glyphs.
    static Orv::CString SubsetTag(const Orv::CPagedBitSet& glyphs);

private:
    // The embedded program of one physical font, shared by every PDF font made from it. It is written
    // again at a flush whose glyphs differ from those it holds.
    struct CPhysicalFontsAndvancedParams
    {
        IStreamObject* Stream = nullptr; // the font-file stream; the document's wrapper cache owns it
        IFontFile2Object* FontFile2 = nullptr;
        IFontFile3Object* FontFile3 = nullptr;
        IFontFile1Object* FontFile1 = nullptr;
        Orv::CArray<Orv::CString> GlyphNames; // of a Type 1 program, by glyph of the font file
        Orv::CString Name;
        Orv::CArray<int> GlyphMap; // glyph of the font file -> glyph of the program, -1 when dropped
        Orv::CPagedBitSet Glyphs;  // the glyphs it was written with
        int Flush = -1;            // the flush that last wrote or checked it
    };

    // A font key and a font resource dictionary it is registered in.
    struct CPdfFontId
    {
        Orv::CString Key;
        IFontsDict* Fonts = nullptr;
        bool operator==(const CPdfFontId& other) const { return Key == other.Key && Fonts == other.Fonts; }
        friend unsigned HashKey(const CPdfFontId& id)
        {
            return Orv::HashKey(id.Key) ^ Orv::HashKey(id.Fonts);
        }
    };

    bool isEmbedded(const IFontDescriptor& font) const;
    int outlineKind(const IFontDescriptor& font) const;
    void checkVisibleText(const IFontDescriptor& font) const;
    IFontObject* createFontObject(const IFontDescriptor& font, int type);
    void addSimpleFont(const IFontDescriptor& font);
    void addCompositeFont(const IFontDescriptor& font);
    void fillDescendantFont(const IFontDescriptor& font, IDescendantFontObject& descendant);
    void processWidths(const IFontDescriptor& font, IDescendantFontObject& descendant) const;
    void fillCidToGidMap(const IFontDescriptor& font, IStreamObject& stream);
    void processFontDescriptor(const IFontDescriptor& font, IFontObjectsCommonOperations& object);
    Orv::CString fillFontDescriptor(const IFontDescriptor& font, IFontDescriptorDict& descriptor);
    CPhysicalFontsAndvancedParams& program(const IFontDescriptor& font, IFontDescriptorDict& descriptor);
    void writeProgram(const IPhysicalFontDescriptor& physical, bool subset,
                      CPhysicalFontsAndvancedParams& program);
    void writeTypeOneProgram(const IPhysicalFontDescriptor& physical, bool subset,
                             CPhysicalFontsAndvancedParams& program);
    void fillToUnicodeCMap(const IFontDescriptor& font, IUnicodeCMapObject& cmap) const;
    void fillSimpleEncoding(const IFontDescriptor& font, IEncodingDict& encoding) const;
    void collectUsedNames();

    Orv::CPtr<IPdfDocument> m_document;
    int m_lastFontNumber = -1;
    bool m_fontsAdded = false;
    bool m_visibleTextPdfA = false;
    int m_conformanceLevel = 1;
    int m_flush = 0;
    Orv::CArray<Orv::CPtr<IFontDescriptor>> m_fonts;
    Orv::CMap<const IPhysicalFontDescriptor*, bool> m_embeddable; // whether subsetting is allowed
    Orv::CMap<const IPhysicalFontDescriptor*, CPhysicalFontsAndvancedParams> m_programs;
    Orv::CMap<Orv::CString, Orv::CArray<IFontsDict*>> m_registrations; // in the order of registration
    Orv::CHashTable<CPdfFontId> m_registered;
    // The font resource names of the document, collected once, and those handed out since.
    Orv::CMap<Orv::CString, bool> m_usedNames;
    bool m_usedNamesCollected = false;
};

} // namespace Pagewright
