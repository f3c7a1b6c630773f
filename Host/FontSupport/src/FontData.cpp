/*
 * Hands out a font's bytes: one table by its tag or, for EntireFileTag, a whole font file.
 * HarfBuzz supplies both as blobs, which are released at scope exit after their bytes are copied
 * into the caller's array. A face of a collection is first rebuilt as a file of its own.
 */
#include "FontData.h"

#include "Orv/Exceptions.h"

#include <memory>

namespace Fonts
{

namespace
{

using CBlob = std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)>;

void copy(const CBlob& blob, Orv::CArray<unsigned char>& data)
{
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(blob.get(), &length);
    data.SetSize(0);
    data.Append(reinterpret_cast<const unsigned char*>(bytes), int(length));
}

// A face of a collection as a font file of its own: its tables under a new directory.
CBlob standalone(hb_face_t* face)
{
    std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> builder(hb_face_builder_create(), hb_face_destroy);
    hb_tag_t tags[64];
    unsigned start = 0;
    for (;;)
    {
        unsigned count = 64;
        hb_face_get_table_tags(face, start, &count, tags);
        for (unsigned i = 0; i < count; ++i)
        {
            CBlob table(hb_face_reference_table(face, tags[i]), hb_blob_destroy);
            hb_face_builder_add_table(builder.get(), tags[i], table.get());
        }
        // With 70 tables the batches hold 64 and 6 tags; with exactly 64, a second, empty batch
        // ends the loop.
        if (count < 64)
            break;
        start += count;
    }
    return CBlob(hb_face_reference_blob(builder.get()), hb_blob_destroy);
}

} // namespace

bool CFontData::ReadTable(Orv::CArray<unsigned char>& data, uint32_t tag) const
{
    hb_face_t* face = m_file->GetShapingFace();
    if (tag == EntireFileTag)
    {
        CBlob whole(hb_face_reference_blob(face), hb_blob_destroy);
        if (hb_face_count(whole.get()) > 1 || m_file->GetFaceIndex() != 0)
            whole = standalone(face);
        if (hb_blob_get_length(whole.get()) == 0)
            return false;
        copy(whole, data);
        return true;
    }
    CBlob table(hb_face_reference_table(face, tag), hb_blob_destroy);
    // HarfBuzz answers a missing table with an empty blob; the caller's array is then left as it
    // was.
    if (hb_blob_get_length(table.get()) == 0)
        return false;
    copy(table, data);
    return true;
}

} // namespace Fonts
