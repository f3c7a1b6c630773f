#include "DocumentInfoObjectImpl.h"

#include "PdfValues.h"

#include "Orv/Exceptions.h"

namespace Pagewright
{

Orv::CUnicodeString CDocumentInfoObjectImpl::Get(const Orv::CString& key) const
{
    Orv::CUnicodeString text;
    GetTextString(key, text);
    return text;
}

bool CDocumentInfoObjectImpl::isStandardKey(const Orv::CString& key)
{
    for (const Orv::CString* standard :
         {&PdfNames::Title, &PdfNames::Author, &PdfNames::Subject, &PdfNames::Keywords, &PdfNames::Creator,
          &PdfNames::Producer, &PdfNames::CreationDate, &PdfNames::ModDate})
        if (key == *standard)
            return true;
    return false;
}

void CDocumentInfoObjectImpl::GetAllCustomKeys(Orv::CArray<Orv::CString>& keys) const
{
    if (keys.GetSize() != 0)
        ORV_INTERNAL_ERROR();
    const CPdfDictionary* dict = Dict();
    if (dict == nullptr)
        return;
    for (int position = dict->GetFirstPosition(); position != -1; position = dict->GetNextPosition(position))
        if (!isStandardKey(dict->GetKey(position)))
            keys.Add(dict->GetKey(position));
}

} // namespace Pagewright
