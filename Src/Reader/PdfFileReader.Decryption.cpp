#include "PdfFileReader.h"

#include "IPdfFileEncryptionParams.h"
#include "InvalidFileReport.h"
#include "PdfDocument.h"
#include "PdfEncryption.Utils.h"
#include "PdfErrors.h"
#include "PdfFileReader.Helpers.h"
#include "PdfObject.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Registry.h"

#include <optional>
#include <vector>

namespace Pagewright
{

namespace
{

// The crypt filter that the entry names: null for none or /Identity, the filter dictionary otherwise.
const CPdfDictionary* cryptFilter(const CPdfDictionary& encryption, const Orv::CString& key)
{
    const CPdfValue* name = encryption.GetValue(key);
    if (name == nullptr)
        return nullptr;
    if (name->GetValueType() != pdfName)
        ThrowInvalidFile();
    if (name->AsName()->GetName() == PdfNames::Identity)
        return nullptr;
    const CPdfDictionary* filters = asDictionary(encryption.GetValue(PdfNames::CF));
    const CPdfDictionary* filter =
        filters != nullptr ? asDictionary(filters->GetValue(name->AsName()->GetName())) : nullptr;
    if (filter == nullptr)
        ThrowInvalidFile();
    return filter;
}

constexpr char EmbeddedFilesFilter[] = "EFF";

// Embedded files follow the stream filter unless /EFF names their own.
const CPdfDictionary* embeddedFilesFilter(const CPdfDictionary& encryption)
{
    const Orv::CString key(EmbeddedFilesFilter);
    return cryptFilter(encryption, encryption.GetValue(key) != nullptr ? key : PdfNames::StmF);
}

// The filter whose method deciphers the file: the stream filter's, or where streams are left in the clear,
// that of embedded files or else of strings. Null where every kind of data is in the clear.
const CPdfDictionary* decidingFilter(const CPdfDictionary& encryption)
{
    if (const CPdfDictionary* filter = cryptFilter(encryption, PdfNames::StmF))
        return filter;
    if (const CPdfDictionary* filter = embeddedFilesFilter(encryption))
        return filter;
    return cryptFilter(encryption, PdfNames::StrF);
}

// Whether only embedded files are encrypted, with a crypt filter whose /AuthEvent /EFOpen asks for the
// password when one is opened rather than when the document is.
bool opensWithoutPassword(const CPdfDictionary& encryption, const CPdfCryptionInfo& info)
{
    const CPdfDictionary* filter = embeddedFilesFilter(encryption);
    const CPdfValue* event = filter != nullptr ? filter->GetValue(Orv::CString("AuthEvent")) : nullptr;
    return info.StreamsInClear && info.StringsInClear && event != nullptr &&
           event->GetValueType() == pdfName && event->AsName()->GetName() == Orv::CString("EFOpen");
}

// 0 no decryption, 1 RC4, 2 AES, 3 a method this library does not know.
int getDecryptorName(const CPdfDictionary& encryption)
{
    if (requiredInteger(encryption.GetValue(PdfNames::V)) <= 3)
        return 1;
    const CPdfDictionary* filter = decidingFilter(encryption);
    if (filter == nullptr)
        return 0;
    const CPdfValue* method = filter->GetValue(PdfNames::CFM);
    if (method == nullptr)
        return 3;
    if (method->GetValueType() != pdfName)
        ThrowInvalidFile();
    const Orv::CString name = method->AsName()->GetName();
    if (name == PdfNames::AESV2 || name == PdfNames::AESV3)
        return 2;
    return name == PdfNames::V2 ? 1 : 3;
}

std::optional<long long> streamFilterLength(const CPdfDictionary& encryption)
{
    if (requiredInteger(encryption.GetValue(PdfNames::V)) < 4)
        return std::nullopt;
    const CPdfDictionary* filter = decidingFilter(encryption);
    const CPdfInt* length = filter != nullptr ? asInteger(filter->GetValue(PdfNames::Length)) : nullptr;
    return length != nullptr ? std::optional<long long>(length->GetValue()) : std::nullopt;
}

// Values the key algorithms can work with: a damaged encryption dictionary makes the file invalid.
void checkCryptionInfo(const CPdfCryptionInfo& info)
{
    constexpr int Rev4Length = 32;
    constexpr int Rev6Length = 48;
    bool ok;
    if (info.R >= 2 && info.R <= 4)
        ok = info.O.GetSize() >= Rev4Length && info.U.GetSize() >= Rev4Length && info.KeyLength >= 1 &&
             info.KeyLength <= 16 && (info.R != 2 || info.KeyLength == 5);
    else
        // Revisions 5 and 6 define AES-256 only; another stream method there is damage.
        ok = (info.R == 5 || info.R == 6) && info.IsAES && info.O.GetSize() >= Rev6Length &&
             info.U.GetSize() >= Rev6Length && info.OE.GetSize() == Rev4Length &&
             info.UE.GetSize() == Rev4Length;
    if (!ok)
        ThrowInvalidFile();
}

} // namespace

void CPdfFileReader::buildDecryptor(CPdfValue& encrypt)
{
    // A dictionary in the trailer is told by no place of its own.
    if (encrypt.GetValueType() == pdfDict)
    {
        buildDecryptorFrom(*encrypt.AsDict());
        return;
    }
    const int number = encrypt.AsRef()->GetObjRefNumber(&m_document);
    const int generation = encrypt.AsRef()->GetObjRefGeneration(&m_document);
    const long long offset = findOffset(number, generation);
    Orv::CPtr<CPdfObject> object = parseObject({number, generation, offset, false});
    CPdfDictionary* dictionary =
        object->GetObjectBody() != nullptr && object->GetObjectBody()->GetValueType() == pdfDict
            ? object->GetObjectBody()->AsDict()
            : nullptr;
    if (dictionary == nullptr)
        ThrowInvalidFile();
    // Without a known handler the dictionary stays registered, as an object of the file.
    if (buildDecryptorFrom(*dictionary, number, generation, m_headerOffset + offset))
        m_document.DeleteObject(object.Get());
    forgetRecord(*encrypt.AsRef());
}

void CPdfFileReader::forgetRecord(const CPdfObjRef& reference)
{
    const int number = reference.GetObjRefNumber(&m_document);
    if (COffsetRecord record;
        m_records.Find(number, record) && record.Generation == reference.GetObjRefGeneration(&m_document))
        m_records.Take(number);
}

bool CPdfFileReader::buildDecryptorFrom(CPdfDictionary& encryption, int number, int generation,
                                        long long absolute)
{
    // Its text is made only for a report.
    const auto place = [&] { return CDamagePlace::Describe(number, generation, absolute); };
    CPdfDictionary* dictionary = &encryption;
    // The crypt filters may stand in objects of their own; no object is registered yet, so they are
    // read here and put in place.
    CPdfValue* filters = resolvedHere(dictionary->GetValue(PdfNames::CF));
    if (filters != nullptr)
    {
        dictionary->SetValue(PdfNames::CF, filters);
        if (filters->GetValueType() == pdfDict)
            for (int p = filters->AsDict()->GetFirstPosition(); p != -1;
                 p = filters->AsDict()->GetNextPosition(p))
                filters->AsDict()->SetValue(filters->AsDict()->GetKey(p),
                                            resolvedHere(filters->AsDict()->GetValue(p)));
    }

    CPdfCryptionInfo info;
    info.V = ToInt(requiredInteger(dictionary->GetValue(PdfNames::V)));
    const std::optional<int> permissions =
        PermissionsFromValue(requiredInteger(dictionary->GetValue(PdfNames::P)));
    if (!permissions)
        ThrowInvalidFile();
    info.P = *permissions;
    info.R = ToInt(requiredInteger(dictionary->GetValue(PdfNames::R)));
    const int kind = getDecryptorName(*dictionary);
    if (kind == 0)
        return false;
    if (kind == 3)
        Orv::check(false, ERR_PAGEWRIGHT_UNKNOWN_ENCRYPTOR, 3, 0, 0);
    info.IsAES = kind == 2;
    // From /V 4 on each kind of data has its filter. Where /StrF is left out strings follow the stream
    // filter, as the files that leave it out still encrypt their strings.
    if (info.V >= 4)
    {
        const CPdfValue* strings = dictionary->GetValue(PdfNames::StrF);
        info.StreamsInClear = cryptFilter(*dictionary, PdfNames::StmF) == nullptr;
        info.StringsInClear =
            strings != nullptr ? cryptFilter(*dictionary, PdfNames::StrF) == nullptr : info.StreamsInClear;
        info.EmbeddedFilesInClear = embeddedFilesFilter(*dictionary) == nullptr;
        info.OpensWithoutPassword = opensWithoutPassword(*dictionary, info);
    }
    const CPdfValue* encryptMetadata = dictionary->GetValue(PdfNames::EncryptMetadata);
    if (encryptMetadata != nullptr && encryptMetadata->GetValueType() == pdfBool)
        info.EncryptMetadata = encryptMetadata->AsBool()->GetValue();
    std::optional<long long> lengthBits;
    if (const CPdfValue* length = dictionary->GetValue(PdfNames::Length))
        lengthBits = requiredInteger(length);
    const std::optional<long long> filterLength = streamFilterLength(*dictionary);
    info.KeyLength = CryptionKeyLength(info.V, info.IsAES, lengthBits, filterLength);
    // A revision 2 key is always 40 bits. A revision 3 or 4 RC4 key whose length is missing or does not
    // fit (beyond 40 to 128 bits, or not in whole bytes) is found by trying every length that fits, 128
    // bits first as other readers assume, with a warning.
    std::vector<int> keyLengths{info.KeyLength};
    if (!info.IsAES && info.R == 2)
    {
        if (info.KeyLength != 5)
            structWarning(MSG_PAGEWRIGHT_ENCRYPTION_LENGTH_CORRECTED, place());
        keyLengths = {5};
    }
    else if (!info.IsAES && (info.R == 3 || info.R == 4))
    {
        const bool missing = (info.V == 2 || info.V == 3) && !lengthBits;
        const bool wholeBytes = !lengthBits || info.V < 2 || *lengthBits % 8 == 0;
        if (missing || !wholeBytes || info.KeyLength < 5 || info.KeyLength > 16)
        {
            keyLengths = {16};
            for (int length = 5; length < 16; ++length)
                keyLengths.push_back(length);
        }
    }
    info.KeyLength = keyLengths.front();

    const auto stringField = [&](const Orv::CString& key, TCryptBytes& target, bool required)
    {
        const CPdfValue* value = dictionary->GetValue(key);
        if (value == nullptr && !required)
            return;
        if (value == nullptr || value->GetValueType() != pdfString)
            ThrowInvalidFile();
        value->AsString()->GetText(target);
    };
    stringField(PdfNames::O, info.O, true);
    stringField(PdfNames::U, info.U, true);
    stringField(PdfNames::OE, info.OE, false);
    stringField(PdfNames::UE, info.UE, false);
    stringField(PdfNames::Perms, info.Perms, false);

    // The identifier the keys were made with is the newest trailer's, which the document keeps too.
    CTypifiedObjectsContainer& container = m_document.GetTypifiedContainer();
    const CPdfValue* id = m_tables.GetSize() > 0 ? m_tables[0]->GetTrailerItem(PdfNames::ID) : nullptr;
    TCryptBytes firstId;
    if (id != nullptr)
    {
        if (id->GetValueType() != pdfArray || id->AsArray()->GetSize() < 1 ||
            id->AsArray()->GetItem(0)->GetValueType() != pdfString)
            ThrowInvalidFile();
        id->AsArray()->GetItem(0)->AsString()->GetText(firstId);
    }
    checkCryptionInfo(info);
    container.SetId(firstId);
    info.FileId = firstId;

    // Each password is tried with each key length in turn; a password that no length accepts is asked
    // for again, so a wrong password still reads as one.
    const auto tryPassword = [&](const Orv::CUnicodeString& password)
    {
        for (const int length : keyLengths)
        {
            info.KeyLength = length;
            m_document.SetCryptionInfo(info);
            m_document.SetPassword(password);
            if (m_document.GetDocumentAccessMode() != AccessNone)
                return true;
        }
        return false;
    };
    Orv::CUnicodeString password;
    while (!tryPassword(password))
        if (m_callback == nullptr || m_callback->QueryPassword(password) == 1)
        {
            // Embedded files whose password is asked for only when one of them is opened: the document
            // opens without it, and they stay enciphered as the file holds them.
            if (!info.OpensWithoutPassword)
                Orv::GenerateCheck(ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND);
            info.KeyLength = keyLengths.front();
            m_document.SetCryptionInfo(info);
            structWarning(MSG_PAGEWRIGHT_EMBEDDED_FILES_LOCKED);
            return true;
        }
    if (keyLengths.size() != 1)
        structWarning(MSG_PAGEWRIGHT_ENCRYPTION_LENGTH_CORRECTED, place());
    if (!m_document.ArePermissionsConfirmed())
        structWarning(MSG_PAGEWRIGHT_PERMISSIONS_ALTERED, place());
    return true;
}

CPdfValue* CPdfFileReader::resolvedHere(CPdfValue* value)
{
    if (value == nullptr || value->GetValueType() != pdfRef)
        return value;
    const CPdfObjRef* reference = value->AsRef();
    const int number = reference->GetObjRefNumber(&m_document);
    const int generation = reference->GetObjRefGeneration(&m_document);
    COffsetRecord record;
    if (!findInFile(number, generation, record))
        return nullptr;
    Orv::CPtr<CPdfObject> object = parseObject(record);
    CPdfValue* body = object->GetObjectBody();
    m_document.DeleteObject(object.Get()); // the value stays, in the document's creator
    return body;
}

void CPdfFileReader::setEncryptionParams()
{
    Orv::CPtr<IPdfFileEncryptionParams> params =
        Orv::DynamicPtrCast<IPdfFileEncryptionParams>(Orv::DoCreateObject(PdfFileEncryptionParamsClass));
    if (params == nullptr)
        ORV_INTERNAL_ERROR();
    params->SetPdfCryptionInfo(*m_document.GetCryptionInfo());
    m_savingParams->SetFileEncryptionParams(params);
}

} // namespace Pagewright
