/*
 * Gives the font tests a way to compare dictionary entries with literals and a way to visit the
 * fonts of a whole document. The At overloads look up a key and let the fixture's image describe
 * the value, with "" for an absent key. ForEachFont goes from each page's resources down through
 * the resources of their XObjects.
 */
#pragma once

#include "../../TypifiedPdfObjects/Document/DictionariesTesting.h"

#include "IFontObject.h"
#include "IFontsDict.h"
#include "IPageObject.h"
#include "IPdfDocument.h"
#include "IPdfObject.h"
#include "IResourcesDict.h"

#include <functional>
#include <set>
#include <string>

namespace FontsTesting
{

// The value under a key of object number's dictionary (or of a direct dictionary) in compact text
// form; "" when absent.
template <class W>
std::string At(W& f, const char* key, int number = 1)
{
    // The numbered object must have a dictionary, since the result of Dict is used unchecked.
    const Pagewright::CPdfValue* value = f.Dict(number)->GetValue(Orv::CString(key));
    return value != nullptr ? f.image.Describe(value) : "";
}

// For a dictionary already in hand; f only supplies the image that formats the value.
template <class W>
std::string At(W& f, Pagewright::CPdfDictionary* dict, const char* key)
{
    const Pagewright::CPdfValue* value = dict->GetValue(Orv::CString(key));
    return value != nullptr ? f.image.Describe(value) : "";
}

// Every font object of the pages and of the forms they use, each once.
inline void ForEachFont(Pagewright::IPdfDocument& document,
                        const std::function<void(Pagewright::IFontObject&, Pagewright::IPdfObject&)>& visit)
{
    // Resources are remembered by address, which also ends the recursion when forms lead back to
    // each other. Fonts are remembered by object number, as several dictionaries may list the same
    // one.
    std::set<Pagewright::IResourcesDict*> visited;
    std::set<int> fonts;
    std::function<void(Pagewright::IResourcesDict*)> walk = [&](Pagewright::IResourcesDict* resources)
    {
        if (resources == nullptr || !visited.insert(resources).second)
            return;
        if (Pagewright::IFontsDict* dict = resources->GetFonts())
            for (int p = dict->GetFirstPosition(); p != -1; p = dict->GetNextPosition(p))
            {
                const Orv::CString name = dict->GetFontKey(p);
                Pagewright::IFontObject* font = dict->GetFont(name);
                Pagewright::IPdfObject* object = dict->GetFontObject(name);
                // A direct font has no object and is passed over. The insertion comes last, so a
                // number is recorded only when the font is visited.
                if (font != nullptr && object != nullptr && fonts.insert(object->GetRefNumber()).second)
                    visit(*font, *object);
            }
        for (int p = resources->GetXObjectFirstPosition(); p != -1; p = resources->GetXObjectNextPosition(p))
            walk(resources->GetXObjectResources(p));
    };
    for (int i = 0; i < document.GetPagesCount(); ++i)
        if (Pagewright::IPageObject* page = document.GetPage(i))
            walk(page->GetResources());
}

} // namespace FontsTesting
