/*
 * Checks that each way of raising an error throws the expected kind, with its code and message.
 */
#include "Orv/Orv.h"
#include "OrvTesting/OrvTesting.h"

#include <gtest/gtest.h>

namespace
{

const Orv::CError ERR_TEST_SAMPLE("ERR_TEST_SAMPLE");

TEST(Exception, CheckCarriesErrorAndParameters)
{
    ORV_EXPECT_CHECK(Orv::GenerateCheck(ERR_TEST_SAMPLE, L"a"), ERR_TEST_SAMPLE);
    ORV_EXPECT_CHECK(Orv::check(false, Orv::ERR_BAD_ARCHIVE, 1, -2, 3), Orv::ERR_BAD_ARCHIVE);
    ORV_EXPECT_INTERNAL_ERROR(ORV_INTERNAL_ERROR());
    ORV_EXPECT_FILE_EXCEPTION(Orv::ThrowFileException(Orv::CFileException::endOfFile, L"f.bin"), 14);
    try
    {
        // Caught by hand because the message is checked too: the error's name, then the parameters
        // in order. FAIL covers a call that returns.
        Orv::check(false, ERR_TEST_SAMPLE, 1, -2, 3);
        FAIL();
    }
    catch (Orv::CCheckException* e)
    {
        OrvTesting::CExceptionHolder hold(e);
        EXPECT_EQ(e->GetMessageText(), L"ERR_TEST_SAMPLE: 1, -2, 3");
    }
}

} // namespace
