/*
 * Connects the /JBIG2Globals entry to a stream wrapper and lists it as the single allowed key.
 */
#include "JBIG2DecodeParamsDict.h"

namespace Pagewright
{

void CJBIG2DecodeParamsDict::SetJBIG2Globals(IStreamObject* stream)
{
    // A null stream also gives null here, so it ends in the internal error and cannot clear the
    // entry.
    auto* object = dynamic_cast<IPdfTypifiedObject*>(stream);
    if (object == nullptr)
        ORV_INTERNAL_ERROR();
    TGlobals::Set(*this, *object);
}

const CKeyTable& CJBIG2DecodeParamsDict::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::JBIG2Globals, PdfVersion14, false}};
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
