/*
 * Cuts a font program down to chosen glyphs with HarfBuzz and writes the result to an output
 * object. The constructor gets a face, RestrictTo records the glyphs, and Write either copies the
 * whole program or subsets it. Write also fills the map from old to new glyph indices, so the map
 * is to be read after it. A program that cannot be read or subset ends in the unsupported font
 * check.
 */
#include "Subsetter.h"

#include "FontData.h"

#include "Orv/Exceptions.h"

#include <hb-subset.h>

#include <memory>

namespace Fonts
{

namespace
{

// The destroy function is a template argument, so the deleter holds no state and none has to be
// passed when a pointer is made.
template <class T, void (*Destroy)(T*)>
struct CDeleter
{
    void operator()(T* p) const noexcept { Destroy(p); }
};
using CBlob = std::unique_ptr<hb_blob_t, CDeleter<hb_blob_t, hb_blob_destroy>>;
using CFace = std::unique_ptr<hb_face_t, CDeleter<hb_face_t, hb_face_destroy>>;
using CInput = std::unique_ptr<hb_subset_input_t, CDeleter<hb_subset_input_t, hb_subset_input_destroy>>;
using CPlan = std::unique_ptr<hb_subset_plan_t, CDeleter<hb_subset_plan_t, hb_subset_plan_destroy>>;

constexpr hb_tag_t droppedTables[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('M', 'A', 'T', 'H'),
    HB_TAG('D', 'S', 'I', 'G'), HB_TAG('k', 'e', 'r', 'n'), HB_TAG('m', 'o', 'r', 'x'),
    HB_TAG('m', 'o', 'r', 't'), HB_TAG('k', 'e', 'r', 'x'), HB_TAG('f', 'e', 'a', 't'),
};

} // namespace

CSubsetter::CSubsetter(const IFontData& data) : m_data(&data)
{
    // Of others' data it is not known how a CFF program is keyed: its glyphs keep their indices.
    m_retainGlyphs = data.GetOutlineKind() == OutlineCff;
    if (const auto* own = dynamic_cast<const CFontData*>(&data))
    {
        // For this module's own files the keying is known, so a CID-keyed CFF program may be
        // renumbered and only a name-keyed one keeps its indices.
        m_retainGlyphs = own->GetFile().GetOutlineKind() == OutlineCff && !own->GetFile().IsCidKeyed();
        // Takes a reference of its own, so the destructor can release the face in the same way
        // whether it was shared or created here.
        m_face = hb_face_reference(own->GetFile().GetShapingFace());
        return;
    }
    if (!data.ReadTable(m_program, EntireFileTag) || m_program.IsEmpty())
        Orv::GenerateCheck(ERR_UNSUPPORTED_FONT_FILE);
    // Read-only mode makes the blob point into m_program instead of copying it, so the array must
    // not change or go away while m_face is in use. The face keeps its own reference to the blob,
    // and the local one may end here.
    CBlob source(hb_blob_create(reinterpret_cast<const char*>(m_program.GetData()),
                                unsigned(m_program.GetSize()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    m_face = hb_face_create(source.get(), 0);
}

CSubsetter::~CSubsetter()
{
    // Runs before the members are destroyed, so the face is released while the bytes in m_program
    // still exist.
    hb_face_destroy(m_face);
}

void CSubsetter::RestrictTo(const Orv::CPagedBitSet& glyphs)
{
    m_glyphs = glyphs;
    // Kept apart from the set because an empty set is a restriction too: it leaves glyph 0, while
    // no restriction at all writes the whole program.
    m_restricted = true;
}

int CSubsetter::Write(IWriteObject& output)
{
    const int glyphCount = int(hb_face_get_glyph_count(m_face));
    if (glyphCount <= 0)
        Orv::GenerateCheck(ERR_UNSUPPORTED_FONT_FILE);
    m_glyphMap.SetSize(glyphCount);
    if (!m_restricted)
    {
        for (int g = 0; g < glyphCount; ++g)
            m_glyphMap[g] = g;
        // With this module's own data the constructor shares the face and reads no bytes, so they
        // are fetched at this point. Other data is already in m_program.
        if (m_program.IsEmpty() && !m_data->ReadTable(m_program, EntireFileTag))
            Orv::GenerateCheck(ERR_UNSUPPORTED_FONT_FILE);
        output.Write(m_program.GetData(), m_program.GetSize());
        return m_program.GetSize();
    }

    CInput input(hb_subset_input_create_or_fail());
    if (!input)
        Orv::ThrowMemoryException();
    hb_set_t* keep = hb_subset_input_glyph_set(input.get());
    // Glyph 0 is the missing-glyph shape that a font program must have, so it is kept whether
    // asked for or not.
    hb_set_add(keep, 0);
    // Ends at a negative index or at the first one past the font's last glyph, so indices the font
    // does not have are never requested.
    for (int g = m_glyphs.GetFirst(); g >= 0 && g < glyphCount; g = m_glyphs.GetNext(g))
        hb_set_add(keep, hb_codepoint_t(g));
    hb_set_t* drop = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t tag : droppedTables)
        hb_set_add(drop, tag);
    // The characters of the cmap table are not needed: the document maps codes to glyphs itself.
    hb_set_clear(hb_subset_input_unicode_set(input.get()));
    // A PDF selects the glyphs of a name-keyed CFF program by their index, which must not change; a
    // CID-keyed one keeps its CIDs through the charset.
    if (m_retainGlyphs)
        hb_subset_input_set_flags(input.get(),
                                  hb_subset_input_get_flags(input.get()) | HB_SUBSET_FLAGS_RETAIN_GIDS);

    CPlan plan(hb_subset_plan_create_or_fail(m_face, input.get()));
    if (!plan)
        Orv::GenerateCheck(ERR_UNSUPPORTED_FONT_FILE);
    CFace subset(hb_subset_plan_execute_or_fail(plan.get()));
    if (!subset)
        Orv::GenerateCheck(ERR_UNSUPPORTED_FONT_FILE);
    // Keeping glyphs 0, 5 and 9, with no components to add, maps them to 0, 1 and 2 and every
    // other glyph to -1. With retained indices 5 stays 5 and 9 stays 9.
    const hb_map_t* map = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    for (int g = 0; g < glyphCount; ++g)
    {
        const hb_codepoint_t mapped = hb_map_get(map, hb_codepoint_t(g));
        m_glyphMap[g] = mapped == HB_MAP_VALUE_INVALID ? -1 : int(mapped);
    }
    // The bytes belong to this blob, so it has to live until the output has taken them. A length
    // of zero means that the subset could not be put together.
    CBlob written(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(written.get(), &length);
    if (length == 0)
        Orv::GenerateCheck(ERR_UNSUPPORTED_FONT_FILE);
    output.Write(bytes, int(length));
    return int(length);
}

} // namespace Fonts
