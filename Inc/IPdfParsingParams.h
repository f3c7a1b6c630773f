#pragma once

// Public interface of the parameters of reading a file. Clients make one and hand it to
// IPdfServices::ParsePdfFile.

#include "Orv/Object.h"

namespace Pagewright
{

inline constexpr const wchar_t PdfParsingParamsClass[] = L"Pagewright.PdfParsingParams";

// What the file reader keeps of a file it reads.
class IPdfParsingParams : public virtual Orv::IObject
{
public:
    // Whether a document read from an encrypted file keeps its encryption for a later save.
    virtual bool GetKeepEncryption() const = 0;
    virtual void SetKeepEncryption(bool keep) = 0;
    virtual bool GetKeepFlateCompression() const = 0;
    virtual void SetKeepFlateCompression(bool keep) = 0;
    ~IPdfParsingParams() override = default;
};

} // namespace Pagewright
