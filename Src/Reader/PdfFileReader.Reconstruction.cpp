#include "PdfFileReader.h"

#include "GeneralObjectsParser.h"
#include "ObjectOffsetCheck.h"
#include "PdfDocument.h"
#include "PdfErrors.h"
#include "PdfFileReader.Helpers.h"
#include "PdfFileScanner.h"
#include "PdfLexemesBufferedSupplier.h"
#include "PdfObject.h"
#include "PdfSyntaxParser.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Pagewright
{

bool CPdfFileReader::hasRootObject()
{
    const CPdfObjRef* root = nullptr;
    for (int i = 0; i < m_tables.GetSize() && root == nullptr; ++i)
        if (const CPdfValue* value = m_tables[i]->GetTrailerItem(PdfNames::Root); value != nullptr)
        {
            // A catalog given in the trailer itself is there.
            if (value->GetValueType() == pdfDict)
                return true;
            if (value->GetValueType() == pdfRef)
                root = value->AsRef();
        }
    if (root == nullptr)
    {
        noteDamage(offsetPlace(m_firstSection));
        return false;
    }
    const int number = root->GetObjRefNumber(&m_document);
    COffsetRecord record;
    if (m_records.Find(number, record))
    {
        // An object inside an object stream can be read only once the records are the document's.
        if (record.Compressed)
            return true;
        // Its header where the row says, near it, or elsewhere in the file, as the object will be looked
        // for; for an entry that names no object, from the header on.
        const long long position = m_headerOffset + std::max(0LL, static_cast<long long>(record.Offset));
        int header = number;
        int generation = record.Generation;
        if ((IsCorrectObjectOffset(m_file, position, header, generation) && header == number) ||
            CPdfObject::FixupObjectParsePosition(m_file, position, number, record.Generation) >= 0 ||
            m_document.GetFileScan().FindHeader(number, record.Generation) >= 0)
            return true;
    }
    noteDamage(CDamagePlace::Describe(number, root->GetObjRefGeneration(&m_document), -1));
    return false;
}

void CPdfFileReader::reconstruct()
{
    // The damage is named where it was met, else by the sections it was in (none found: the end of the file,
    // where their position is looked for).
    structWarning(MSG_PAGEWRIGHT_XREF_RECONSTRUCTED,
                  !m_damage.IsEmpty()
                      ? m_damage
                      : offsetPlace(m_firstSection != -1 ? m_firstSection : m_file.GetLength()));
    // What the damaged sections left behind goes; the scan starts afresh.
    std::vector<CPdfObject*> leftovers;
    for (int p = m_document.GetFirstPosition(); p != -1; p = m_document.GetNextPosition(p))
        leftovers.push_back(static_cast<CPdfObject*>(m_document.GetObjectW(p)));
    for (CPdfObject* object : leftovers)
        m_document.DeleteObject(object);
    m_tables.RemoveAll();
    m_records.Clear();
    m_pendingFree.clear();
    m_xrefStreams.clear();
    m_skipped.clear();
    m_reconstructed = true;

    const CPdfFileScan& scan = m_document.GetFileScan();
    // Trailer dictionaries by position: the "trailer" clauses and the dictionaries of cross-reference
    // streams.
    std::vector<std::pair<long long, CPdfDictionary*>> trailers;
    for (const long long position : scan.Trailers())
    {
        TLexer lexer = lexerAt(position, m_file.GetLength() - position, SyntaxParserXrefBufferSize);
        try
        {
            CPdfLexemesBufferedSupplier supplier{Orv::CPtr<IPdfLexemesSupplier>(lexer.Get())};
            if (CPdfValue* value = CGeneralObjectsParser(&m_document, supplier).ParseValue();
                value != nullptr && value->GetValueType() == pdfDict)
                trailers.emplace_back(position, value->AsDict());
        }
        catch (Orv::CCheckException* e)
        {
            if (Orv::IsWarningRouteStopped())
                throw;
            e->Delete(); // a damaged trailer names nothing
        }
    }
    for (const CPdfFileScan::CHeader& header : scan.NewestHeaders())
    {
        const COffsetRecord record{header.Number, header.Generation, header.Position - m_headerOffset, false};
        if ((header.Hints & CPdfFileScan::HintXrefStream) != 0)
            if (CPdfDictionary* dictionary = xrefStreamDictionary(record))
            {
                trailers.emplace_back(header.Position, dictionary);
                m_skipped.insert(header.Number);
                continue;
            }
        m_records.Add(record);
    }
    std::sort(trailers.begin(), trailers.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });

    // One trailer of the newest values; the roots are tried in turn once the objects are known.
    CPdfValueCreator& creator = m_document.GetValueCreator();
    CPdfDictionary* trailer = m_reconstructedTrailer = creator.CreateDictionary();
    m_rootCandidates.clear();
    for (const auto& [position, dictionary] : trailers)
    {
        // References, and catalogs some writers give in the trailer itself.
        if (CPdfValue* root = dictionary->GetValue(PdfNames::Root);
            root != nullptr && (root->GetValueType() == pdfRef || root->GetValueType() == pdfDict))
            m_rootCandidates.push_back(root);
        for (const Orv::CString* key : {&PdfNames::Info, &PdfNames::ID, &PdfNames::Encrypt})
            if (const CPdfValue* value = dictionary->GetValue(*key);
                value != nullptr && trailer->GetValue(*key) == nullptr)
                trailer->SetValue(*key, value->Clone(&creator));
    }
    m_tables.Add(Orv::CPtr<CPdfXrefTable>(new CPdfXrefTable(new CPdfXrefSections, new CPdfTrailer(trailer))));
    CPdfValue* encrypt = nullptr;
    noteEncrypt(trailer->GetValue(PdfNames::Encrypt), encrypt);
    if (encrypt == nullptr)
        return;
    if (m_document.GetCryptionInfo() == nullptr)
        buildDecryptor(*encrypt);
    else if (encrypt->GetValueType() == pdfRef)
        // Decryption is set up already (the sections were read first, or a first reading gave it): the
        // scan found the encryption dictionary, which is no object of the document.
        forgetRecord(*encrypt->AsRef());
}

bool CPdfFileReader::canReconstruct()
{
    m_document.SetFile(&m_file, m_headerOffset);
    try
    {
        reconstruct();
        registerObjects();
        CPdfObject* root = findRootObject();
        return root != nullptr && isDictionaryObject(*root);
    }
    catch (Orv::CCheckException* e)
    {
        // Encryption that the probe cannot open still belongs to a PDF file.
        const bool encrypted = e->GetError() == ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND ||
                               e->GetError() == ERR_PAGEWRIGHT_UNKNOWN_ENCRYPTOR;
        e->Delete();
        return encrypted;
    }
}

CPdfDictionary* CPdfFileReader::xrefStreamDictionary(const COffsetRecord& record)
{
    Orv::CPtr<CPdfObject> object = parseObject(record);
    CPdfDictionary* dictionary = isDictionaryObject(*object) ? object->GetObjectBody()->AsDict() : nullptr;
    m_document.DeleteObject(object.Get()); // the body stays, in the document's creator
    return dictionary != nullptr && isName(dictionary->GetValue(PdfNames::Type), PdfNames::XRef) ? dictionary
                                                                                                 : nullptr;
}

void CPdfFileReader::completeReconstruction()
{
    const std::vector<CPdfFileScan::CHeader> headers = m_document.GetFileScan().NewestHeaders();
    // The newest definition of each number: its own header, or an object stream written after it.
    std::unordered_map<int, std::pair<long long, COffsetRecord>> newest;
    for (const CPdfFileScan::CHeader& header : headers)
        newest[header.Number] = {header.Position, {}};
    for (const CPdfFileScan::CHeader& header : headers)
    {
        if ((header.Hints & CPdfFileScan::HintObjectStream) == 0 || m_skipped.count(header.Number) != 0)
            continue;
        CPdfCompressedObjectsCollection* collection = nullptr;
        try
        {
            collection = m_document.GetObjectsStream(header.Number);
            for (int index = 0; collection != nullptr && index < collection->GetObjectsCount(); ++index)
            {
                const int number = collection->GetObjectNumber(index);
                // A stream cannot hold itself.
                if (number < 1 || number == header.Number)
                    continue;
                auto& [position, record] = newest[number];
                if (position < header.Position)
                {
                    position = header.Position;
                    record = {number, index, header.Number, true};
                }
            }
        }
        catch (Orv::CCheckException* e)
        {
            if (Orv::IsWarningRouteStopped())
                throw;
            e->Delete(); // a damaged object stream lends no objects
        }
    }
    std::vector<COffsetRecord> compressed;
    for (const auto& [number, definition] : newest)
        if (definition.second.Compressed)
            compressed.push_back(definition.second);
    std::sort(compressed.begin(), compressed.end(),
              [](const COffsetRecord& a, const COffsetRecord& b) { return a.Number < b.Number; });
    if (!compressed.empty())
        m_document.GetObjectsManager().RegisterUnparsedObjects(std::move(compressed), m_skipped);

    // The root: the newest trailer's that leads to a dictionary, else the newest catalog object.
    const auto catalogLike = [](const CPdfDictionary& dictionary, bool typed)
    {
        return isName(dictionary.GetValue(PdfNames::Type), PdfNames::Catalog) ||
               (!typed && dictionary.GetValue(PdfNames::Pages) != nullptr);
    };
    const auto isCatalog = [&](int number, int generation, bool typed)
    {
        CPdfObject* object = m_document.GetObjectsManager().GetObjectW(number, generation);
        return object != nullptr && isDictionaryObject(*object) &&
               catalogLike(*object->GetObjectBody()->AsDict(), typed);
    };
    std::optional<std::pair<int, int>> root;
    for (CPdfValue* candidate : m_rootCandidates)
    {
        if (candidate->GetValueType() == pdfDict)
        {
            if (!catalogLike(*candidate->AsDict(), false))
                continue;
            m_reconstructedTrailer->SetValue(PdfNames::Root, candidate);
            return;
        }
        const int number = candidate->AsRef()->GetObjRefNumber(&m_document);
        const int generation = candidate->AsRef()->GetObjRefGeneration(&m_document);
        if (isCatalog(number, generation, false))
        {
            root = {number, generation};
            break;
        }
    }
    for (auto header = headers.rbegin(); !root && header != headers.rend(); ++header)
        if ((header->Hints & CPdfFileScan::HintCatalog) != 0 &&
            isCatalog(header->Number, header->Generation, true))
            root = {header->Number, header->Generation};
    for (const auto& [number, definition] : newest)
        if (!root && definition.second.Compressed && isCatalog(number, 0, true))
            root = {number, 0};
    if (root)
        m_reconstructedTrailer->SetValue(
            PdfNames::Root, m_document.GetValueCreator().CreateRef(root->first, root->second, m_document));
}

} // namespace Pagewright
