#pragma once

// Restores the font-matching mode of an export's document. Part of the export library.

#include "ExportData.h"

namespace ExportUtils
{

// Puts the font-matching mode of the export data's document back when it ends; Switch exchanges the
// current mode and the remembered one.
class CFontMatchingModeSwitcher
{
public:
    explicit CFontMatchingModeSwitcher(Export::CExportData& data);
    ~CFontMatchingModeSwitcher();
    CFontMatchingModeSwitcher(const CFontMatchingModeSwitcher&) = delete;
    CFontMatchingModeSwitcher& operator=(const CFontMatchingModeSwitcher&) = delete;

    void Switch();

private:
    Export::IFontMatchingSettings& settings() const;

    Export::CExportData& m_data;
    int m_mode;
};

} // namespace ExportUtils
