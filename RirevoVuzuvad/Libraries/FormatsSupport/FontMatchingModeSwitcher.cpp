/*
 * Remembers a font-matching mode of the export's document when constructed, and the destructor
 * sets the remembered mode again if the document has another by then.
 */
#include "FontMatchingModeSwitcher.h"

#include "Orv/Exceptions.h"
#include "Orv/Messages.h"

namespace ExportUtils
{

CFontMatchingModeSwitcher::CFontMatchingModeSwitcher(Export::CExportData& data)
    : m_data(data), m_mode(settings().GetFontMatchingMode())
{
}

CFontMatchingModeSwitcher::~CFontMatchingModeSwitcher()
{
    try
    {
        if (settings().GetFontMatchingMode() != m_mode)
            settings().SetFontMatchingMode(m_mode);
    }
    catch (Orv::CException* e)
    {
        // An error must not leave a destructor, so it ends as a warning, also when settings()
        // finds no document.
        Orv::Warning(e);
        e->Delete();
    }
}

// Fetched anew for every access: the document may replace it.
Export::IFontMatchingSettings& CFontMatchingModeSwitcher::settings() const
{
    Export::IStructuredDocument* document = m_data.GetStructuredDocument();
    if (document == nullptr || document->GetFontMatchingSettings() == nullptr)
        ORV_INTERNAL_ERROR();
    return *document->GetFontMatchingSettings();
}

void CFontMatchingModeSwitcher::Switch()
{
    const int current = settings().GetFontMatchingMode();
    if (current != m_mode)
    {
        // With 2 current and 1 remembered, the document gets 1 and 2 is remembered.
        settings().SetFontMatchingMode(m_mode);
        m_mode = current;
    }
}

} // namespace ExportUtils
