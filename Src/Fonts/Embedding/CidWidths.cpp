/*
 * Finds the width and position y that occur most often in a CID font's metrics, then reduces the
 * list to ranges that differ from them. Both functions compare the two values as a pair, so an
 * entry with the default width but another position y stays in the list.
 */
#include "CidWidths.h"

#include <algorithm>

namespace Pagewright
{

// Orders entries by width, then by position y, both ascending.
struct CCIDWidthsComparator
{
    bool operator()(const CCIDFontsGlyphMetrics& a, const CCIDFontsGlyphMetrics& b) const
    {
        return a.width != b.width ? a.width < b.width : a.vy < b.vy;
    }
};

void GetDefaultWidth(const CCIDWidths& widths, int& width, int& positionY)
{
    width = 0;
    positionY = 0;
    CCIDWidths sorted = widths;
    std::sort(sorted.begin(), sorted.end(), CCIDWidthsComparator());
    int best = 0;
    for (int i = 0; i < sorted.GetSize();)
    {
        int j = i;
        while (j < sorted.GetSize() && sorted[j].width == sorted[i].width && sorted[j].vy == sorted[i].vy)
            ++j;
        // Only a longer run replaces the best one, so on a tie the first in sort order wins: 500,
        // 500, 600, 600 gives 500.
        if (j - i > best)
        {
            best = j - i;
            width = sorted[i].width;
            positionY = sorted[i].vy;
        }
        i = j;
    }
}

void UniteWidths(CCIDWidths& widths, int width, int positionY)
{
    CCIDWidths united;
    for (const CCIDFontsGlyphMetrics& entry : widths)
    {
        if (entry.width == width && entry.vy == positionY)
            continue;
        if (!united.IsEmpty())
        {
            CCIDFontsGlyphMetrics& last = united[united.GetSize() - 1];
            if (entry.first == last.last + 1 && entry.width == last.width && entry.vy == last.vy)
            {
                // Entries for CIDs 5, 6 and 7 with equal metrics end as one entry, 5 to 7.
                last.last = entry.first;
                continue;
            }
        }
        united.Add(entry);
    }
    widths = std::move(united);
}

} // namespace Pagewright
