#pragma once

#include "TypedTesting.h"

#include <memory>
#include <string>

namespace DictionariesTesting
{

// A wrapper of no dictionary: any wrapper of a document reaches its cache's templates.
class CProbe : public Pagewright::CPdfTypifiedItem
{
public:
    using CPdfTypifiedItem::CPdfTypifiedItem;
    Pagewright::CPdfDictionary* Dict() const override { return nullptr; }
    Orv::CUnicodeString GetDictIdentificator() const override { return L"Probe"; }
};

// Object 1 holds the dictionary under test, wrapped by the document's cache as class T; the more
// objects follow.
template <class T>
class CWrapped
{
public:
    explicit CWrapped(const std::string& dict, const std::string& more = "",
                      int version = Pagewright::PdfVersion17)
        : image("1 0 obj " + dict + " endobj\n" + more, version)
    {
    }
    Pagewright::CPdfDictionary* Dict(int number = 1)
    {
        return image.Object(number)->GetObjectBody()->AsDict();
    }
    // The cached wrapper of the object's dictionary (a dictionary wrapper).
    T& Item(int number = 1) { return probe().template GetTypifiedDict<T>(Dict(number), false); }
    // The cached wrapper of an object wrapper class U over the object; null when it has no dictionary.
    template <class U>
    U* Object(int number = 1)
    {
        return probe().template GetTypifiedObject<U>(image.Object(number));
    }
    std::string Body(int number = 1) { return image.Body(number); }
    // The report list of the wrapper's CheckIntegrity with a callback that answers 0.
    std::string Reports(const Pagewright::IPdfTypifiedItem& item)
    {
        TypedTesting::CRecordingCallback callback(0);
        item.CheckIntegrity(callback);
        return callback.Reports();
    }

    TypedTesting::CDocumentImage image;

private:
    CProbe& probe()
    {
        if (!m_probe)
            m_probe.reset(new CProbe(image.Cache()));
        return *m_probe;
    }
    std::unique_ptr<CProbe> m_probe;
};

} // namespace DictionariesTesting
