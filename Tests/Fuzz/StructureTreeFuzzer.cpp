// Opens arbitrary bytes as a PDF file and walks its logical structure through the typed wrappers: each
// element's type, parent, page, language, children of every kind and attributes, then the parent tree's
// pairs, their lookups by key and their elements, and last a new key in the parent tree. A check failure
// is reported damage; an internal error, a crash, a hang or a sanitizer report is a fault.

#include "FuzzChecks.h"
#include "FuzzDocument.h"
#include "FuzzInput.h"

#include "CatalogObjectImpl.h"
#include "IParentNumberTreeDict.h"
#include "IStructureAttributesDict.h"
#include "IStructureElementDict.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

using namespace Pagewright;

namespace
{

void walkElements(IStructureTreeRootDict& root)
{
    std::vector<IStructureElementDict*> pending;
    for (int i = 0; i < root.GetStructureElementsCount(); ++i)
        if (IStructureElementDict* element = root.GetStructureElementsItem(i))
            pending.push_back(element);
    std::unordered_set<IStructureElementDict*> seen;
    while (!pending.empty())
    {
        IStructureElementDict* element = pending.back();
        pending.pop_back();
        if (!seen.insert(element).second)
            continue;
        element->GetType();
        element->GetParent();
        element->GetPage();
        element->GetLang();
        for (int i = 0; i < element->GetAttribsCount() + 1; ++i)
        {
            int revision = 0;
            if (IStructureAttributesDict* attributes = element->GetAttribs(i, &revision))
            {
                if (auto* layout = dynamic_cast<IStructureLayoutAttributesDict*>(attributes))
                {
                    CFloatRect box;
                    layout->GetPlacement();
                    layout->GetLineHeight();
                    layout->GetLineHeightType();
                    layout->GetBBox(box);
                }
                if (auto* list = dynamic_cast<IStructureListAttributesDict*>(attributes))
                    list->GetListNumbering();
                if (auto* table = dynamic_cast<IStructureTableAttributesDict*>(attributes))
                    table->GetRowSpan();
            }
        }
        for (int i = 0; i < element->GetChildrenCount() + 1; ++i)
        {
            IStructureTreeItem* child = element->GetChildAsStructureTreeItem(i);
            element->GetChildAsStructureID(i);
            if (auto* kid = dynamic_cast<IStructureElementDict*>(child))
                pending.push_back(kid);
            else if (auto* mcr = dynamic_cast<IMarkedContentReferenceDict*>(child))
                mcr->GetMCID();
            else if (auto* objr = dynamic_cast<IObjectReferenceDict*>(child))
                objr->GetObj();
        }
    }
}

void walkParents(IStructureTreeRootDict& root)
{
    IParentNumberTreeDict* parents = root.GetParentTree();
    if (parents == nullptr)
        return;
    const int count = parents->GetNumsCount();
    for (int i = 0; i <= count; ++i)
    {
        parents->GetIndexByKey(parents->GetNumsKey(i));
        for (int j = 0; j <= parents->GetValuesObjectCount(i); ++j)
            parents->GetValuesObject(i, j);
    }
    // A new key finds its leaf and the limits above it, in whatever tree the file holds.
    const int added = parents->AddValuesObject(count > 0 ? parents->GetNumsKey(count / 2) + 1 : 0);
    parents->AddValue(added, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Orv::CMemoryFile file;
    if (!FuzzInput::Load(data, size, file))
        return 0;
    FuzzDocument::Open(file,
                       [](IPdfDocument& document)
                       {
                           auto* pdf = dynamic_cast<CPdfDocument*>(&document);
                           if (pdf == nullptr)
                               return;
                           FuzzChecks::Tolerate(
                               [&]
                               {
                                   if (IStructureTreeRootDict* root =
                                           pdf->GetTypifiedContainer().GetRoot()->GetStructTreeRoot())
                                   {
                                       walkElements(*root);
                                       walkParents(*root);
                                   }
                               });
                       });
    return 0;
}
