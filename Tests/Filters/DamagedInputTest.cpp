// Damaged data and odd parameters through every decoder of the chain: the data decodes, or the chain
// reports a check failure; nothing crashes, hangs or raises an internal error. Runs under ASan and UBSan.
#include "FilterTestSupport.h"

#include "PdfCompositeFilter.h"
#include "PdfValueCreator.h"
#include "PdfValues.h"

#include "Orv/Exceptions.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

#include <random>

using namespace FilterTests;
using namespace Pagewright;

namespace
{

struct CInput
{
    const char* filter;
    Bytes data;
};

// Works on its own copy, so the inputs stay whole for later rounds. The result may be empty.
Bytes Mutate(Bytes data, std::mt19937& rng)
{
    switch (rng() % 4)
    {
    case 0: // flip some bytes
        // The check for empty data keeps the modulo from dividing by zero.
        for (int i = 0, n = 1 + int(rng() % 8); i < n && !data.empty(); ++i)
            data[rng() % data.size()] = static_cast<unsigned char>(rng());
        break;
    case 1: // cut short
        // The new size is below the old one, so at least one byte goes unless the data was already
        // empty.
        data.resize(data.empty() ? 0 : rng() % data.size());
        break;
    case 2: // insert random bytes
        // Inserts 1 to 16 bytes, each before an existing byte; only empty data takes one at its
        // end.
        for (int i = 0, n = 1 + int(rng() % 16); i < n; ++i)
            data.insert(data.begin() + long(data.empty() ? 0 : rng() % data.size()),
                        static_cast<unsigned char>(rng()));
        break;
    default: // random bytes only
        data.assign(rng() % 600, 0);
        for (unsigned char& b : data)
            b = static_cast<unsigned char>(rng());
        break;
    }
    return data;
}

TEST(DamagedInput, DecodesOrFailsWithACheck)
{
    const CInput inputs[] = {
        {"A85", LoadFixture("blob.a85")},
        {"AHx", ToBytes("48656C6C6F2C20776F726C64 0a>")},
        {"RL", FromHex("02616263fe78050102030405067f")},
        {"Fl", LoadFixture("png-c3-b8-w5.fl")},
        {"Fl", LoadFixture("tiff-c3-b4-w5.fl")},
        {"LZW", LoadFixture("lzw-early1.lzw")},
    };
    // Values the PDF format does not define, such as predictor 7 or -3 and depth 3, 0 or 64, are
    // mixed with valid ones.
    const int predictors[] = {1, 2, 7, 10, 12, 15, -3};
    const int depths[] = {1, 2, 3, 4, 8, 16, 0, 64};
    // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 rng(20261227);
    OrvTesting::CWarningCapture warnings;
    int failures = 0;
    for (int round = 0; round < 1500; ++round)
    {
        const CInput& input = inputs[rng() % std::size(inputs)];
        CPdfValueCreator creator;
        CPdfDictionary* parms = creator.CreateDictionary();
        parms->SetValue(Orv::CString("Predictor"),
                        creator.CreateInt(predictors[rng() % std::size(predictors)]));
        parms->SetValue(Orv::CString("Colors"), creator.CreateInt(int(rng() % 6)));
        parms->SetValue(Orv::CString("BitsPerComponent"),
                        creator.CreateInt(depths[rng() % std::size(depths)]));
        // Gives -2 to 37, so zero and negative widths occur too.
        parms->SetValue(Orv::CString("Columns"), creator.CreateInt(int(rng() % 40) - 2));
        parms->SetValue(Orv::CString("EarlyChange"), creator.CreateInt(int(rng() % 3)));
        CPdfArray* filters = creator.CreateArray();
        filters->Add(creator.CreateName(Orv::CString(input.filter)));
        try
        {
            Orv::CPtr<CPdfCompositeFilter> chain(
                new CPdfCompositeFilter(Source(Mutate(input.data, rng)), nullptr, nullptr));
            // About one round in four passes no parameters, so the filters' defaults are tried as
            // well.
            chain->Add(filters, rng() % 4 == 0 ? nullptr : parms);
            // Reading stays inside the try block because damage may show only while data is being
            // decoded. Chunks run from 1 to 5000 bytes.
            Bytes out = ReadAll(*chain->GetStream(), 1 + int(rng() % 5000));
            // The inputs are small, so output of 10 MiB or more would point to a decoder running
            // away.
            EXPECT_LT(out.size(), 10u << 20);
        }
        catch (Orv::CCheckException* e)
        {
            // Just this exception type counts as a reported failure; any other leaves the loop and
            // fails the test. It is caught by pointer, so the handler has to release it.
            ++failures;
            e->Delete();
        }
    }
    // Some damage is reported, some is decoded around; both happen.
    EXPECT_GT(failures, 0);
    // The limit equals the number of rounds above and must change with it.
    EXPECT_LT(failures, 1500);
}

} // namespace
