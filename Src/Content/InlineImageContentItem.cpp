#include "InlineImageContentItem.h"

#include "ClassRegistration.h"
#include "CommonStreams.h"
#include "ContentArchive.h"
#include "GeneralObjectsParser.h"
#include "PdfSyntaxParser.h"
#include "PdfValueCreator.h"
#include "TypifiedObjectsContainer.h"

#include "Orv/Files.h"

namespace Pagewright
{

IInlineImage* CInlineImageContentItem::GetInlineImage(IPdfTypifiedTrailer* trailer)
{
    if (m_image != nullptr)
        return m_image.Get();
    auto* container = dynamic_cast<CTypifiedObjectsContainer*>(trailer);
    if (container == nullptr)
        ORV_INTERNAL_ERROR();
    CPdfDocument& document = *container->GetDocument();
    Orv::CMemoryFile text;
    text.Write("<<", 2);
    text.Write(m_dictionary.c_str(), m_dictionary.GetLength());
    text.Write(">>", 2);
    Orv::CPtr<CPdfSyntaxParser> lexer(
        new CPdfSyntaxParser(new CSafeFileReadStream(text, 0, text.GetLength()), 256));
    CPdfLexemesBufferedSupplier supplier(lexer);
    CPdfValue* value = CGeneralObjectsParser(&document, supplier).ParseValue();
    // What is no dictionary reads as an empty one: the data stay as they were.
    CPdfDictionary* dict = value != nullptr && value->GetValueType() == pdfDict
                               ? value->AsDict()
                               : document.GetValueCreator().CreateDictionary();
    m_image = new CInlineImage(dict, *container, m_data);
    m_read = Orv::CString();
    m_dictionary = Orv::CString();
    m_data.RemoveAll();
    return m_image.Get();
}

void CInlineImageContentItem::Serialize(Orv::CArchive& archive)
{
    ContentArchive::Version(archive, 0);
    if (archive.IsStoring() && m_image != nullptr)
    {
        Orv::CString dictionary = GetDictionaryText();
        Orv::CArray<unsigned char> data = GetImageData();
        Orv::CString read;
        ContentArchive::Field(archive, dictionary);
        ContentArchive::Bytes(archive, data);
        ContentArchive::Field(archive, read);
    }
    else
    {
        if (!archive.IsStoring())
            m_image = nullptr;
        ContentArchive::Field(archive, m_dictionary);
        ContentArchive::Bytes(archive, m_data);
        ContentArchive::Field(archive, m_read);
    }
    ContentArchive::Words(archive, *this);
}

PAGEWRIGHT_REGISTER_CLASS(CInlineImageContentItem, L"Pagewright.IInlineImageContentItem");

} // namespace Pagewright
