/*
 * Holds one set of saving parameters in memory. The setters store their values independently of
 * one another, so a change to the version or to a feature is weighed against the rest only when
 * CheckParamsAgainstVersion or FindSafeVersionForParams is called.
 */
#pragma once

// The implementation of the saving parameters, registered for clients to create.

#include "IPdfFileEncryptionParams.h"
#include "IPdfSavingParams.h"

namespace Pagewright
{

class CPdfSavingParamsImpl : public IPdfSavingParams
{
public:
    void CopyFrom(const IPdfSavingParams* other, unsigned mask) override;
    bool CheckParamsAgainstVersion() const override;
    TPdfFileVersion FindSafeVersionForParams() const override;
    TPdfFileVersion GetVersion() const override { return m_version; }
    void SetVersion(TPdfFileVersion version) override { m_version = version; }
    // Hands out the member itself: an edit through the reference takes effect without a call to
    // the setter.
    CPdfEncryptionInfo& GetUserEncryptionParams() override { return m_userEncryption; }
    void SetUserEncryptionParams(const CPdfEncryptionInfo& info) override { m_userEncryption = info; }
    // Null while no file encryption is set. The pointer is borrowed, and this object keeps its own
    // reference.
    IPdfFileEncryptionParams* GetFileEncryptionParams() override { return m_fileEncryption.Get(); }
    void SetFileEncryptionParams(Orv::CPtr<IPdfFileEncryptionParams> params) override
    {
        m_fileEncryption = std::move(params);
    }
    bool GetUseFlateCompression() const override { return m_useFlate; }
    void SetUseFlateCompression(bool use) override { m_useFlate = use; }
    bool GetUseObjectPackaging() const override { return m_useObjectPackaging; }
    void SetUseObjectPackaging(bool use) override { m_useObjectPackaging = use; }
    bool GetWriteXrefAsStream() const override { return m_xrefAsStream; }
    void SetWriteXrefAsStream(bool write) override { m_xrefAsStream = write; }
    bool GetLinearizationEnabled() const override { return m_linearization; }
    void SetLinearizationEnabled(bool enabled) override { m_linearization = enabled; }
    TWritingStyle GetWritingStyle() const override { return m_writingStyle; }
    void SetWritingStyle(TWritingStyle style) override { m_writingStyle = style; }
    int GetEndOfLineSymbols() const override { return m_endOfLine; }
    void SetEndOfLineSymbols(int symbols) override { m_endOfLine = symbols; }
    int GetMaxLineLength() const override { return m_maxLineLength; }
    void SetMaxLineLength(int length) override;

private:
    // No branch of FindSafeVersionForParams gives more than this, so a new object passes the
    // version check whatever features are turned on.
    TPdfFileVersion m_version = PdfVersion17;
    CPdfEncryptionInfo m_userEncryption;
    Orv::CPtr<IPdfFileEncryptionParams> m_fileEncryption;
    bool m_useFlate = true;
    // With this or m_xrefAsStream on, the version check fails below PdfVersion15, so an older
    // target needs both turned off.
    bool m_useObjectPackaging = true;
    bool m_xrefAsStream = true;
    bool m_linearization = false;
    TWritingStyle m_writingStyle = static_cast<TWritingStyle>(3);
    int m_endOfLine = 1;
    int m_maxLineLength = 120;
};

} // namespace Pagewright
