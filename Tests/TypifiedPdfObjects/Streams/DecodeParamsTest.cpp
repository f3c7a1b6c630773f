/*
 * Reads Flate parameters straight from a raw dictionary and shows that a value which is too large,
 * of the wrong type or not resolvable gives the default instead of an error.
 */
#include "TypedTesting.h"

#include "FlateDecodeParamsDict.h"

#include <gtest/gtest.h>

using namespace Pagewright;
using namespace TypedTesting;

namespace
{

TEST(FlateDecodeParams, DeclaredKeysWithDefaults)
{
    CDocumentImage image("1 0 obj <</Predictor 12/Colors 3 0 R/Columns 99999999999/BitsPerComponent/X"
                         "/EarlyChange 9 0 R>> endobj\n3 0 obj 4 endobj\n");
    CPdfDictionary& dict = *image.Object(1)->GetObjectBody()->AsDict();
    const CFlateDecodeParamsReader params(&image.Document(), dict);
    EXPECT_EQ(params.GetPredictor(), 12);
    EXPECT_EQ(params.GetColors(), 4) << "an indirect value";
    EXPECT_EQ(params.GetColumns(), 1) << "beyond 32 bits";
    EXPECT_EQ(params.GetBitsPerComponent(), 8) << "a name";
    EXPECT_EQ(params.GetEarlyChange(), 1) << "a reference to no object";

    // Direct integers still read without a document, while the reference to object 3 falls back to
    // 1.
    const CFlateDecodeParamsReader withoutDocument(nullptr, dict);
    EXPECT_EQ(withoutDocument.GetPredictor(), 12);
    EXPECT_EQ(withoutDocument.GetColors(), 1) << "a reference cannot be followed";
}

} // namespace
