/*
 * Holds one font file with the glyphs marked in it, and decides when two files count as one font.
 * The fonts manager uses that comparison to share descriptors.
 */
#include "PhysicalFontDescriptorImpl.h"

#include "Orv/Exceptions.h"

#include <cstring>

namespace Pagewright
{

CPhysicalFontDescriptorImpl::CPhysicalFontDescriptorImpl(Fonts::IFontFile* file) : m_file(file)
{
    if (!m_file)
        ORV_INTERNAL_ERROR();
}

// Makes the target equal to the marked glyphs page by page, so what it held before does not
// survive.
void CPhysicalFontDescriptorImpl::GetGlyphSubset(Orv::CPagedBitSet& glyphs) const
{
    for (int p = 0; p < Orv::CPagedBitSet::PageCount; ++p)
    {
        const uint32_t* page = m_glyphs.GetPage(p);
        if (page == nullptr)
        {
            glyphs.ReleasePage(p);
            continue;
        }
        bool members = false;
        for (int w = 0; w < Orv::CPagedBitSet::PageWords && !members; ++w)
            members = page[w] != 0;
        // An allocated page without members is copied only over an existing target page, to clear
        // it; otherwise no page is created for nothing.
        if (members || glyphs.GetPage(p) != nullptr)
            std::memcpy(glyphs.GetOrCreatePage(p), page, sizeof(uint32_t) * Orv::CPagedBitSet::PageWords);
    }
}

bool CPhysicalFontDescriptorImpl::IsEqual(const IPhysicalFontDescriptor* other) const
{
    if (other == nullptr)
        ORV_INTERNAL_ERROR();
    if (other == this)
        return true;
    const Fonts::IFontFile* a = m_file;
    const Fonts::IFontFile* b = other->FontFile();
    if (b == nullptr)
        return false;
    // The same file object needs no further comparison, even without a file name.
    if (a == b)
        return true;
    Fonts::CFontParams pa, pb;
    a->GetFontParams(pa);
    b->GetFontParams(pb);
    if (a->GetName() != b->GetName() || pa.Flags != pb.Flags || a->GetStyle() != b->GetStyle())
        return false;
    // The file is part of the font's identity; font files from nowhere are the same only as objects.
    const Orv::CUnicodeString fileA = a->GetFileName();
    return !fileA.IsEmpty() && fileA == b->GetFileName() && a->GetFaceIndex() == b->GetFaceIndex();
}

} // namespace Pagewright
