#include "PdfFileReader.h"

#include "InvalidFileReport.h"
#include "PdfErrors.h"

namespace Pagewright
{

void CPdfFileReader::structWarning(const Orv::CMessage& message, const Orv::CUnicodeString& p0,
                                   const Orv::CUnicodeString& p1, const Orv::CUnicodeString& p2)
{
    if (m_callback != nullptr)
        WarnStructure(message, p0, p1, p2);
}

void CPdfFileReader::noteDamage(const Orv::CUnicodeString& place)
{
    if (m_damage.IsEmpty())
        m_damage = place;
}

void CPdfFileReader::reportFailure(Orv::CException* e)
{
    Orv::CCheckException* check = dynamic_cast<Orv::CCheckException*>(e);
    // A repair the callback refused fails reading as the file's own damage does, whatever the damage
    // raised (a decoder raises its own error).
    if (check != nullptr && check->GetError() != ERR_PAGEWRIGHT_INVALID_FILE && Orv::IsWarningRouteStopped())
    {
        e->Delete();
        e = check = new Orv::CCheckException(ERR_PAGEWRIGHT_INVALID_FILE, {}, {}, {});
    }
    const bool nonFatal = check != nullptr && check->GetError() == ERR_PAGEWRIGHT_PASSWORD_NOT_FOUND;
    if (m_callback != nullptr)
        m_callback->OnException(nonFatal ? IPdfProcessingCallback::NonFatal : IPdfProcessingCallback::Fatal,
                                e);
    e->Delete();
}

} // namespace Pagewright
