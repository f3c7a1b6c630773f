#include "MetadataObjectImpl.h"

#include "CheckReport.h"

namespace Pagewright
{

namespace
{
// The bytes of a string under the key; empty when absent.
Orv::CString stringOf(const CPdfTypifiedItem& item, const Orv::CString& key)
{
    Orv::CString text;
    item.GetString(key, text);
    return text;
}
} // namespace

void CMetadataObjectImpl::FillRequiredFields()
{
    SetName(PdfNames::Type, PdfNames::Metadata);
    SetName(PdfNames::Subtype, PdfNames::XML);
}

const CKeyTable& CMetadataObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::Type, PdfVersion10, false},
                                              {&PdfNames::Subtype, PdfVersion10, false}};
    static const CKeyTable table{StreamKeys, rows};
    return table;
}

bool CMetadataObjectImpl::CheckTypifiedDict(const IPdfCheckingCallback& callback) const
{
    if (CheckNameField(PdfNames::Type, PdfNames::Metadata) &&
        CheckNameField(PdfNames::Subtype, PdfNames::XML))
        return true;
    return callback.OnCheckMessage(CheckSeverityError, CheckWrongKind, GetDictIdentificator()) !=
           CheckAnswerFail;
}

const CStringToEnumItem COutputIntentsDictImpl::TypeTable[] = {
    {"GTS_PDFX", OutputIntentPDFX},
    {"GTS_PDFA1", OutputIntentPDFA1},
    {"ISO_PDFE1", OutputIntentPDFE1},
    {nullptr, 0},
};

TOutputIntentsType COutputIntentsDictImpl::GetType() const
{
    const Orv::CString name = GetName(PdfNames::S);
    return name.IsEmpty() ? static_cast<TOutputIntentsType>(-1)
                          : CPdfKeyReader::EnumOfName(name, TypeTable, static_cast<TOutputIntentsType>(-2));
}

Orv::CString COutputIntentsDictImpl::GetOutputConditionIdentifier() const
{
    return stringOf(*this, PdfNames::OutputConditionIdentifier);
}

void COutputIntentsDictImpl::SetDestOutputProfile(IICCProfileObject* profile)
{
    if (profile == nullptr)
        ORV_INTERNAL_ERROR();
    TDestOutputProfile::Set(*this, *profile);
}

Orv::CString COutputIntentsDictImpl::GetInfo() const
{
    return stringOf(*this, PdfNames::Info);
}

const CKeyTable& COutputIntentsDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Type, PdfVersion10, false},
        {&PdfNames::S, PdfVersion10, true},
        {&PdfNames::OutputCondition, PdfVersion10, false},
        {&PdfNames::OutputConditionIdentifier, PdfVersion10, true},
        {&PdfNames::RegistryName, PdfVersion10, false},
        {&PdfNames::Info, PdfVersion10, false},
        {&PdfNames::DestOutputProfile, PdfVersion10, false},
    };
    static const CKeyTable table{rows};
    return table;
}

const CKeyTable& CMarkInfoDictImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {{&PdfNames::Marked, PdfVersion14, false},
                                              {&PdfNames::UserProperties, PdfVersion16, false},
                                              {&PdfNames::Suspects, PdfVersion16, false}};
    static const CKeyTable table{rows};
    return table;
}

} // namespace Pagewright
