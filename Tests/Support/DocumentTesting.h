#pragma once

#include "PdfDocument.h"

#include "Orv/Files.h"

#include <string>
#include <vector>

namespace DocumentTesting
{

// A document read lazily from a file image of the given objects, each a whole "n g obj ... endobj"
// text, placed one per line after a header. Object 1 is the catalog; info, when not 0, is the
// number of the information dictionary.
class CFileImage
{
public:
    explicit CFileImage(const std::vector<std::string>& objects, int info = 0);

    Pagewright::CPdfDocument& Document() { return *m_document; }
    Pagewright::CPdfObject* Object(int number);
    // Where the object's text begins and the position of its last byte.
    long long Start(int number) const;
    long long Last(int number) const;

private:
    std::string m_text;
    std::vector<long long> m_starts;
    std::vector<long long> m_lasts;
    Orv::CMemoryFile m_file;
    Orv::CPtr<Pagewright::CPdfDocument> m_document;
};

} // namespace DocumentTesting
