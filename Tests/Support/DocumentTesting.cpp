/*
 * Builds a PDF in memory out of object texts and registers their offsets with a document, without
 * writing a cross-reference table. The number in each text's own "n g obj" line decides where its
 * positions are stored, so objects may come in another order or leave gaps.
 */
#include "DocumentTesting.h"

#include "InteractiveFactoryImpl.h"
#include "OffsetRecord.h"
#include "TypifiedObjectsContainer.h"

#include <cstdio>

namespace DocumentTesting
{

using namespace Pagewright;

CFileImage::CFileImage(const std::vector<std::string>& objects, int info)
    : m_text("%PDF-1.7\n"), m_document(CInteractiveFactoryImpl::CreateDocument())
{
    std::vector<COffsetRecord> records;
    for (const std::string& object : objects)
    {
        int number = 0;
        int generation = 0;
        if (std::sscanf(object.c_str(), "%d %d obj", &number, &generation) != 2)
            throw std::invalid_argument("not an object: " + object);
        records.push_back({number, generation, static_cast<long long>(m_text.size()), false});
        // Numbers not given hold -1. With objects 1 and 4, Start(2) is -1, while Start(5) throws
        // std::out_of_range.
        if (m_starts.size() <= size_t(number))
        {
            m_starts.resize(size_t(number) + 1, -1);
            m_lasts.resize(size_t(number) + 1, -1);
        }
        // The header takes 9 bytes, so the first object starts at 9. If it is 20 bytes long, its
        // last byte is at 28 and the next object starts at 30, after the line break.
        m_starts[size_t(number)] = static_cast<long long>(m_text.size());
        m_text += object;
        m_lasts[size_t(number)] = static_cast<long long>(m_text.size()) - 1;
        m_text += "\n";
    }
    m_file.Write(m_text.data(), static_cast<int>(m_text.size()));
    m_document->SetFile(&m_file, 0);
    m_document->GetObjectsManager().RegisterUnparsedObjects(records, {});
    CTypifiedObjectsContainer& trailer = m_document->GetTypifiedContainer();
    trailer.SetVersion(PdfVersion17);
    trailer.SetRoot(Object(1));
    if (info != 0)
        trailer.SetInfoDict(Object(info));
}

CPdfObject* CFileImage::Object(int number)
{
    return m_document->GetObjectsManager().GetObjectW(number, 0);
}

long long CFileImage::Start(int number) const
{
    return m_starts.at(size_t(number));
}

long long CFileImage::Last(int number) const
{
    return m_lasts.at(size_t(number));
}

} // namespace DocumentTesting
