#pragma once

// Public interface of the saving parameters: version, encryption, compression, object streams,
// cross-reference streams, linearization and layout. Clients set them and hand them to
// IPdfServices::WriteToFile.

#include "IPdfTypifiedItem.h"
#include "PdfEncryptionInfo.h"

#include "Orv/Object.h"

namespace Pagewright
{

class IPdfFileEncryptionParams;

inline constexpr const wchar_t PdfSavingParamsClass[] = L"Pagewright.PdfSavingParams";

// The layout style of the written syntax; the file writer gives the values their meaning.
enum TWritingStyle : int
{
};

// What the file writer writes: version, encryption, compression, object streams, cross-reference
// streams, linearization and the syntax layout.
class IPdfSavingParams : public virtual Orv::IObject
{
public:
    // Groups of CopyFrom's mask.
    enum TCopyGroup : unsigned
    {
        CopyVersion = 1,
        CopyEncryption = 2,
        CopyFlateCompression = 4,
        CopyObjectPackaging = 8,
        CopyXrefAsStream = 16,
        CopyLinearization = 32,
    };

    // Copies the groups of the mask from other; writing style, line ends and line length never.
    virtual void CopyFrom(const IPdfSavingParams* other, unsigned mask) = 0;
    // Whether the version is at least the one the requested features need.
    virtual bool CheckParamsAgainstVersion() const = 0;
    virtual TPdfFileVersion FindSafeVersionForParams() const = 0;
    virtual TPdfFileVersion GetVersion() const = 0;
    virtual void SetVersion(TPdfFileVersion version) = 0;
    virtual CPdfEncryptionInfo& GetUserEncryptionParams() = 0;
    virtual void SetUserEncryptionParams(const CPdfEncryptionInfo& info) = 0;
    // The encryption of the file that was read, or null.
    virtual IPdfFileEncryptionParams* GetFileEncryptionParams() = 0;
    virtual void SetFileEncryptionParams(Orv::CPtr<IPdfFileEncryptionParams> params) = 0;
    virtual bool GetUseFlateCompression() const = 0;
    virtual void SetUseFlateCompression(bool use) = 0;
    virtual bool GetUseObjectPackaging() const = 0;
    virtual void SetUseObjectPackaging(bool use) = 0;
    virtual bool GetWriteXrefAsStream() const = 0;
    virtual void SetWriteXrefAsStream(bool write) = 0;
    virtual bool GetLinearizationEnabled() const = 0;
    virtual void SetLinearizationEnabled(bool enabled) = 0;
    virtual TWritingStyle GetWritingStyle() const = 0;
    virtual void SetWritingStyle(TWritingStyle style) = 0;
    // The line break of the written file: 0 CR LF, 1 LF.
    virtual int GetEndOfLineSymbols() const = 0;
    virtual void SetEndOfLineSymbols(int symbols) = 0;
    virtual int GetMaxLineLength() const = 0;
    // At least 80; less is an internal error and the old value stays.
    virtual void SetMaxLineLength(int length) = 0;
    ~IPdfSavingParams() override = default;
};

} // namespace Pagewright
