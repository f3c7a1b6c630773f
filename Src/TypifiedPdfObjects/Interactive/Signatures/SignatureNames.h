#pragma once

// The PDF names of signature keys. Used by the signature wrappers.

#include "Orv/String.h"

// Names of signature keys beyond the library's shared vocabulary (PdfNames).
namespace SignatureNames
{

#define PW_SIGNATURE_NAME_LIST(PW_ITEM)                                                                      \
    PW_ITEM(Data, "Data")                                                                                    \
    PW_ITEM(DocTimeStamp, "DocTimeStamp")                                                                    \
    PW_ITEM(Prop_Build, "Prop_Build")

#define PW_DECLARE_SIGNATURE_NAME(id, text) extern const Orv::CString id;
PW_SIGNATURE_NAME_LIST(PW_DECLARE_SIGNATURE_NAME)
#undef PW_DECLARE_SIGNATURE_NAME

} // namespace SignatureNames
