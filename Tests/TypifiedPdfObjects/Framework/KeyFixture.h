#pragma once

#include "TestWrappers.h"
#include "TypedTesting.h"

#include <string>

namespace TypedTesting
{

// The key the fixtures' dictionaries are tested under.
inline const Orv::CString Key("K");

// Object 1 holds the dictionary under test, wrapped as a plain dictionary wrapper.
class CKeyFixture
{
public:
    explicit CKeyFixture(const std::string& dict, const std::string& more = "")
        : image("1 0 obj " + dict + " endobj\n" + more),
          item(image.Object(1)->GetObjectBody()->AsDict(), image.Cache())
    {
    }
    std::string Key() { return image.Describe(item.Dict()->GetValue(TypedTesting::Key)); }
    CPdfDictionary* Dict(int number) { return image.Object(number)->GetObjectBody()->AsDict(); }

    CDocumentImage image;
    CTestPlain item;
};

} // namespace TypedTesting
