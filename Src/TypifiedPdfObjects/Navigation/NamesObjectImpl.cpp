/*
 * Supplies the table of keys for the names dictionary, pairing each key with a PDF version and a
 * flag, and stores a caller's name tree under the embedded files key.
 */
#include "NamesObjectImpl.h"

namespace Pagewright
{

const CKeyTable& CNamesObjectImpl::AllowedKeys() const
{
    static constexpr CDictionaryKey rows[] = {
        {&PdfNames::Dests, PdfVersion12, false},
        {&PdfNames::AP, PdfVersion13, false},
        {&PdfNames::JavaScript, PdfVersion13, false},
        {&PdfNames::Pages, PdfVersion13, false},
        {&PdfNames::Templates, PdfVersion13, false},
        {&PdfNames::IDS, PdfVersion13, false},
        {&PdfNames::URLS, PdfVersion13, false},
        {&PdfNames::EmbeddedFiles, PdfVersion14, false},
        {&PdfNames::AlternatePresentations, PdfVersion14, false},
        {&PdfNames::Renditions, PdfVersion15, false},
    };
    static const CKeyTable table{rows};
    return table;
}

void CNamesObjectImpl::SetEmbeddedFiles(IPdfNameTreeNode* node)
{
    // A null node and a node of another implementation class both make the cast yield null, so the
    // one test below covers them.
    auto* tree = dynamic_cast<CPdfNameTreeNode*>(node);
    // A dictionary of another document belongs to that document's values.
    if (tree == nullptr || tree->Document() != Document() || tree->Dict() == nullptr)
        ORV_INTERNAL_ERROR();
    SetDictionary(PdfNames::EmbeddedFiles, tree->Dict());
}

} // namespace Pagewright
