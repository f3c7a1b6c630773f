#pragma once

// The floor the subsetting benchmarks measure against: hb_subset's input for the glyphs given, with the
// tables our subsetter drops dropped and no characters kept (a PDF maps codes to glyphs itself).
#include <hb-subset.h>

#include <initializer_list>

namespace Bench
{

// glyphs(set) adds the glyphs to keep; the caller destroys the input.
template <class F>
hb_subset_input_t* HbSubsetInput(F&& glyphs)
{
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    glyphs(hb_subset_input_glyph_set(input));
    hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "DSIG", "kern"})
        hb_set_add(drop, hb_tag_from_string(tag, 4));
    hb_set_clear(hb_subset_input_unicode_set(input));
    return input;
}

} // namespace Bench
